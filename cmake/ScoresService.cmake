# brascotto-scores, the scores service: HTTP (cpp-httplib), SQLite and
# PostgreSQL (libpqxx), OpenSSL for hashes and random secrets. It replays
# games by running the game program beside it, so it is built with the game.
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
pkg_check_modules(SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)
pkg_check_modules(PQXX REQUIRED IMPORTED_TARGET libpqxx)
find_package(OpenSSL REQUIRED)
find_package(Threads REQUIRED)

file(GLOB SCORES_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/scores/*.cpp)
list(FILTER SCORES_SOURCES EXCLUDE REGEX "/src/scores/ScoresMain.cpp$")
# the display names' UTF-8 and the recordings' base64 are read by the engine's
# own code, which depends on nothing else
add_library(scores STATIC ${SCORES_SOURCES} ${CMAKE_CURRENT_SOURCE_DIR}/src/platform/Utf8.cpp
            ${CMAKE_CURRENT_SOURCE_DIR}/src/platform/Base64.cpp)
set_target_properties(scores PROPERTIES UNITY_BUILD OFF)
# cpp-httplib's listen queue holds 5 by default: a burst of players connecting at
# once waited out the kernel's SYN retry (about a second) for the rest
target_compile_definitions(scores PRIVATE CPPHTTPLIB_LISTEN_BACKLOG=256)
brascotto_warnings(scores)
target_include_directories(scores PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/src)
target_link_libraries(scores PUBLIC PkgConfig::HTTPLIB PkgConfig::SQLITE3 PkgConfig::PQXX OpenSSL::Crypto
                      nlohmann_json::nlohmann_json Threads::Threads)

add_executable(brascotto-scores ${CMAKE_CURRENT_SOURCE_DIR}/src/scores/ScoresMain.cpp)
brascotto_warnings(brascotto-scores)
target_link_libraries(brascotto-scores PRIVATE scores CLI11::CLI11)
# a replay runs the game beside the service
add_dependencies(brascotto-scores brascotto)
install(TARGETS brascotto-scores RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
