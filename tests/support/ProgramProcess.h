// The program run as a user runs it, in a process of its own, by the tests
// that check what it prints and how it exits.
#pragma once

#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace ProgramProcess {

struct Outcome {
    int code = -1;
    // standard output, and standard error when it was kept
    std::string out;
    std::string err;
};

// BRASCOTTO_PROGRAM with args; standard error goes to errFile and is read
// back from it, or is dropped when errFile is empty
inline Outcome Run(const std::string& args, const std::string& errFile = "") {
    const std::string command =
        std::string(BRASCOTTO_PROGRAM) + " " + args + " 2>" + (errFile.empty() ? std::string("/dev/null") : errFile);
    Outcome r;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe)) r.out += buffer.data();
    const int status = pclose(pipe);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (!errFile.empty()) {
        std::ifstream in(errFile);
        r.err.assign(std::istreambuf_iterator<char>(in), {});
    }
    return r;
}

}  // namespace ProgramProcess
