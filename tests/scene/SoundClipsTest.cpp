// The game's synthesised clips, rendered as the sound manager gets them: each
// one audible, below full scale without a flattened top, and every two of them
// told apart by ear, by their waveforms and by their spectra.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <string>
#include <vector>

#include "scene/SoundClips.h"

namespace {

using Brascotto::SoundClips::Clip;
using ClipPtr = std::shared_ptr<const Engine::AudioClip>;

constexpr float FullScale = 32767.0f;
// the loudest sample a clip may have, of full scale: headroom for the mixer
constexpr float Ceiling = 0.95f;
// the quietest peak that still reads as a sound
constexpr float Audible = 0.1f;
// this many equal neighbours at the clip's loudest are a flattened (clipped) top
constexpr int FlatTop = 4;

// the clips the game plays, by what the player hears them for
struct Heard {
    Clip clip;
    const char* what;
};
const Heard heard[] = {
    {Clip::BUTTON_DOWN, "button down"},
    {Clip::BUTTON_UP, "button up"},
    {Clip::TOGGLE, "sound toggle"},
    {Clip::MENU, "start button"},
    {Clip::SWIPE, "swipe"},
    {Clip::SPLIT, "split"},
    {Clip::RIGHT, "right cut"},
    {Clip::WRONG, "wrong cut"},
    {Clip::DROP, "drop"},
    {Clip::BONUS_SPARKLE, "slow motion"},
    {Clip::BONUS_COIN, "bonus points"},
};

std::vector<float> Samples(const Engine::AudioClip& c) {
    std::vector<float> s(c.samples.size());
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = c.samples[i] / FullScale;
    return s;
}

// in-place radix-2 transform; the size is a power of two
void Fft(std::vector<std::complex<double>>& a, bool inverse) {
    const std::size_t n = a.size();
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const double angle = 2 * M_PI / static_cast<double>(len) * (inverse ? 1 : -1);
        const std::complex<double> step(std::cos(angle), std::sin(angle));
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<double> w(1);
            for (std::size_t k = 0; k < len / 2; ++k, w *= step) {
                const auto u = a[i + k], v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
            }
        }
    }
}

std::size_t PowerOfTwoAbove(std::size_t n) {
    std::size_t p = 1;
    while (p < n) p <<= 1;
    return p;
}

// the largest normalised cross-correlation of two waveforms over every lag
// (1 for the same waveform shifted in time, about 0 for unrelated ones)
double PeakCorrelation(const std::vector<float>& x, const std::vector<float>& y) {
    const std::size_t n = PowerOfTwoAbove(x.size() + y.size());
    std::vector<std::complex<double>> a(n), b(n);
    double ex = 0, ey = 0;
    for (std::size_t i = 0; i < x.size(); ++i) a[i] = x[i], ex += x[i] * x[i];
    for (std::size_t i = 0; i < y.size(); ++i) b[i] = y[i], ey += y[i] * y[i];
    Fft(a, false);
    Fft(b, false);
    for (std::size_t i = 0; i < n; ++i) a[i] *= std::conj(b[i]);
    Fft(a, true);
    double best = 0;
    for (const auto& v : a) best = std::max(best, std::abs(v.real()) / static_cast<double>(n));
    return best / std::sqrt(ex * ey);
}

// energy in third-octave bands from 50 Hz to 16 kHz, in dB, relative to the
// clip's mean band level: the shape of its spectrum whatever its loudness
std::vector<double> BandProfile(const std::vector<float>& x, int rate) {
    const std::size_t n = PowerOfTwoAbove(x.size());
    std::vector<std::complex<double>> a(n);
    for (std::size_t i = 0; i < x.size(); ++i) a[i] = x[i];
    Fft(a, false);
    std::vector<double> bands;
    for (double low = 50; low < 16000; low *= std::pow(2.0, 1.0 / 3)) {
        const double high = low * std::pow(2.0, 1.0 / 3);
        double e = 1e-12;
        for (std::size_t k = 1; k < n / 2; ++k) {
            const double f = static_cast<double>(k) * rate / static_cast<double>(n);
            if (f >= low && f < high) e += std::norm(a[k]);
        }
        bands.push_back(10 * std::log10(e));
    }
    // bands far below the loudest are silence to the ear: floored, so noise-floor detail does not count
    const double top = *std::max_element(bands.begin(), bands.end());
    for (double& b : bands) b = std::max(b, top - 40);
    double mean = 0;
    for (double b : bands) mean += b;
    mean /= static_cast<double>(bands.size());
    for (double& b : bands) b -= mean;
    return bands;
}

// root-mean-square difference of two band profiles, in dB
double SpectralDistance(const std::vector<double>& p, const std::vector<double>& q) {
    double sum = 0;
    for (std::size_t i = 0; i < p.size(); ++i) sum += (p[i] - q[i]) * (p[i] - q[i]);
    return std::sqrt(sum / static_cast<double>(p.size()));
}

class SoundClipsTest : public ::testing::Test {
protected:
    std::vector<ClipPtr> clips = Brascotto::SoundClips::MakeAll();
};

}  // namespace

TEST_F(SoundClipsTest, EveryClipIsMadeAsTheManagerPlaysIt) {
    ASSERT_EQ(clips.size(), static_cast<std::size_t>(Clip::TOTAL_CLIPS));
    for (const ClipPtr& c : clips) {
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->channels, 1) << c->name;
        EXPECT_EQ(c->sampleRate, 44100) << c->name;
        EXPECT_GT(c->length(), 0.0f) << c->name;
        EXPECT_LE(c->length(), 1.0f) << c->name << ": a short effect";
    }
}

TEST_F(SoundClipsTest, EveryHeardClipIsAudibleBelowFullScaleAndNeverFlattened) {
    for (const Heard& h : heard) {
        const Engine::AudioClip& c = *clips[h.clip];
        int peak = 0;
        for (std::int16_t s : c.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_LE(peak, Ceiling * FullScale) << h.what << " (" << c.name << ")";
        EXPECT_GE(peak, Audible * FullScale) << h.what << " (" << c.name << ")";
        // a hard limit shows as a run of equal samples at the top of a wave
        int run = 1, longest = 1;
        for (std::size_t i = 1; i < c.samples.size(); ++i) {
            const bool loud = std::abs(static_cast<int>(c.samples[i])) > peak * 0.9;
            run = loud && c.samples[i] == c.samples[i - 1] ? run + 1 : 1;
            longest = std::max(longest, run);
        }
        EXPECT_LT(longest, FlatTop) << h.what << " (" << c.name << ") has a flat top";
        // it starts and ends without a click
        EXPECT_LT(std::abs(c.samples.front()), 0.02f * FullScale) << h.what;
        EXPECT_LT(std::abs(c.samples.back()), 0.02f * FullScale) << h.what;
    }
}

// Two clips sound alike when their waveforms line up (a high correlation at
// some lag) or when their spectra have the same shape and their lengths match
// (two bursts of the same filtered noise correlate little but sound the same).
TEST_F(SoundClipsTest, NoTwoHeardClipsAreNearlyTheSame) {
    constexpr double MostCorrelation = 0.6;
    constexpr double LeastSpectralDistanceDb = 3.0;
    for (std::size_t i = 0; i < std::size(heard); ++i) {
        for (std::size_t j = i + 1; j < std::size(heard); ++j) {
            const Engine::AudioClip& a = *clips[heard[i].clip];
            const Engine::AudioClip& b = *clips[heard[j].clip];
            const auto x = Samples(a), y = Samples(b);
            const std::string pair = std::string(heard[i].what) + " and " + heard[j].what;
            const double correlation = PeakCorrelation(x, y);
            EXPECT_LT(correlation, MostCorrelation) << pair;
            const double distance = SpectralDistance(BandProfile(x, a.sampleRate), BandProfile(y, b.sampleRate));
            const double lengthRatio = std::max(a.length(), b.length()) / std::min(a.length(), b.length());
            EXPECT_TRUE(distance > LeastSpectralDistanceDb || lengthRatio > 1.5)
                << pair << ": spectra " << distance << " dB apart, lengths " << a.length() << " s and " << b.length()
                << " s";
        }
    }
}
