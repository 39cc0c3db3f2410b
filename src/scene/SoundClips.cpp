#include "scene/SoundClips.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>

namespace Brascotto::SoundClips {
namespace {

constexpr int Rate = 44100;
constexpr float Tau = 6.28318530718f;
// the sample a voice of gain 1 reaches, and the loudest sample of any clip:
// 0.9 of full scale, headroom for the mixer
constexpr float UnitLevel = 30000.0f;
constexpr float Ceiling = 0.9f * 32767.0f;

// A tiny synthesiser: a clip is the sum of voices written into a float buffer,
// then converted linearly into 16 bits.
struct Buffer {
    std::vector<float> s;
    explicit Buffer(float seconds) : s(static_cast<size_t>(seconds * Rate), 0.0f) {}

    // a tone gliding from f0 to f1 with an attack/decay envelope
    void Tone(float start, float length, float f0, float f1, float gain, float attack = 0.005f, int harmonics = 1) {
        const size_t a = static_cast<size_t>(start * Rate);
        const size_t n = static_cast<size_t>(length * Rate);
        float phase = 0;
        for (size_t i = 0; i < n && a + i < s.size(); ++i) {
            const float t = static_cast<float>(i) / Rate;
            const float u = t / length;
            const float f = f0 + (f1 - f0) * u;
            phase += Tau * f / Rate;
            float v = 0;
            for (int h = 1; h <= harmonics; ++h) v += std::sin(phase * h) / static_cast<float>(h * h);
            const float env = std::min(1.0f, t / attack) * std::pow(1.0f - u, 2.0f);
            s[a + i] += v * env * gain;
        }
    }

    // noise through a one-pole low-pass whose corner glides from c0 to c1 (0..1)
    void Noise(float start, float length, float c0, float c1, float gain, unsigned seed, float attack = 0.01f) {
        std::minstd_rand rng(seed);
        std::uniform_real_distribution<float> d(-1.0f, 1.0f);
        const size_t a = static_cast<size_t>(start * Rate);
        const size_t n = static_cast<size_t>(length * Rate);
        float low = 0, band = 0;
        for (size_t i = 0; i < n && a + i < s.size(); ++i) {
            const float t = static_cast<float>(i) / Rate;
            const float u = t / length;
            const float c = c0 + (c1 - c0) * u;
            low += c * (d(rng) - low);
            band += c * (low - band);
            const float env = std::min(1.0f, t / attack) * (1.0f - u) * (1.0f - u);
            s[a + i] += (low - band * 0.5f) * env * gain;
        }
    }

    std::shared_ptr<const Engine::AudioClip> Clip(std::string name) const {
        auto clip = std::make_shared<Engine::AudioClip>();
        clip->name = std::move(name);
        clip->sampleRate = Rate;
        clip->channels = 1;
        // A sum whose peak passes the ceiling is scaled down as a whole rather
        // than squashed or clipped sample by sample, which would distort it.
        float peak = 0;
        for (float v : s) peak = std::max(peak, std::abs(v));
        const float scale = peak * UnitLevel > Ceiling ? Ceiling / peak : UnitLevel;
        clip->samples.resize(s.size());
        for (size_t i = 0; i < s.size(); ++i) clip->samples[i] = static_cast<std::int16_t>(std::lround(s[i] * scale));
        return clip;
    }
};

std::shared_ptr<const Engine::AudioClip> Click(const char* name, float pitch) {
    Buffer b(0.06f);
    b.Tone(0, 0.05f, pitch, pitch * 0.7f, 0.6f, 0.001f, 3);
    b.Noise(0, 0.02f, 0.6f, 0.3f, 0.3f, 7, 0.001f);
    return b.Clip(name);
}

}  // namespace

std::vector<std::shared_ptr<const Engine::AudioClip>> MakeAll() {
    std::vector<std::shared_ptr<const Engine::AudioClip>> clips(TOTAL_CLIPS);
    clips[BUTTON_DOWN] = Click("button_down", 900);
    clips[BUTTON_UP] = Click("button_up", 1300);
    clips[TOGGLE] = Click("toggle", 1100);
    {
        Buffer b(0.2f);
        b.Tone(0, 0.18f, 660, 880, 0.4f, 0.005f, 2);
        clips[MENU] = b.Clip("menu");
    }
    {
        // a whoosh: noise whose brightness rises then falls
        Buffer b(0.32f);
        b.Noise(0, 0.16f, 0.05f, 0.35f, 1.4f, 11, 0.04f);
        b.Noise(0.12f, 0.2f, 0.35f, 0.05f, 1.0f, 12, 0.01f);
        clips[SWIPE] = b.Clip("swipe");
    }
    {
        Buffer b(0.05f);
        clips[SPARE] = b.Clip("spare");
    }
    {
        // a crisp crust snap and a soft thump
        Buffer b(0.25f);
        b.Noise(0, 0.08f, 0.9f, 0.4f, 1.2f, 21, 0.001f);
        b.Tone(0, 0.15f, 180, 90, 0.7f, 0.002f, 2);
        clips[SPLIT] = b.Clip("split");
    }
    {
        // two rising bell notes
        Buffer b(0.55f);
        b.Tone(0, 0.3f, 784, 784, 0.45f, 0.004f, 3);
        b.Tone(0.12f, 0.42f, 1175, 1175, 0.45f, 0.004f, 3);
        clips[RIGHT] = b.Clip("right");
    }
    {
        // a falling buzzer
        Buffer b(0.5f);
        b.Tone(0, 0.45f, 220, 110, 0.6f, 0.01f, 5);
        b.Tone(0, 0.45f, 233, 116, 0.4f, 0.01f, 5);
        clips[WRONG] = b.Clip("wrong");
    }
    {
        // a low thud with a little dust
        Buffer b(0.4f);
        b.Tone(0, 0.35f, 110, 45, 0.9f, 0.002f, 2);
        b.Noise(0, 0.12f, 0.2f, 0.05f, 0.5f, 31, 0.002f);
        clips[DROP] = b.Clip("drop");
    }
    {
        // a sparkle: quick rising arpeggio
        Buffer b(0.6f);
        const float notes[] = {1047, 1319, 1568, 2093};
        for (int i = 0; i < 4; ++i) b.Tone(0.07f * i, 0.3f, notes[i], notes[i], 0.35f, 0.002f, 2);
        clips[BONUS_SPARKLE] = b.Clip("bonus_sparkle");
    }
    {
        // a coin: two bright pings
        Buffer b(0.45f);
        b.Tone(0, 0.1f, 1976, 1976, 0.4f, 0.001f, 2);
        b.Tone(0.08f, 0.35f, 2637, 2637, 0.4f, 0.001f, 2);
        clips[BONUS_COIN] = b.Clip("bonus_coin");
    }
    return clips;
}

}  // namespace Brascotto::SoundClips
