// A slow, literal model of the compressor core, written from its formulas one line per step, with nothing cached,
// hoisted or skipped. Tests compare the optimised core against it. Sample = float follows the 32-bit rules: channel
// gains, the meter's input and the gain-reduced samples are rounded to float32.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

namespace reference
{
struct Parameters
{
    float attack = 0.5f;
    float release = 0.5f;
    float ratio = 0.5f;
    float threshold = 0.5f;
    float makeup = 0.0f;
    float sideChainFilter = 0.0f;
    float sideChainFilterOn = 1.0f;
    float blend = 0.0f;
    float blendOn = 0.0f;
    float channel = 0.5f;
    float link = 1.0f;
};

// Adding and then subtracting 1e-16 sends magnitudes far below it to zero. For x = 1e-30, 1e-16 +
// 1e-30 rounds to 1e-16, so the result is 0. Decaying state therefore never lingers in denormal
// range, and values well above 1e-16 pass through to within rounding.
inline double flush(double x)
{
    return (x + 1e-16) - 1e-16;
}

// Gives max(x, 0) without a branch. For x = -3 it is (3 - 3) / 2 = 0, and for x = 3 it is (3 + 3)
// / 2 = 3.
inline double maxZero(double x)
{
    return (std::fabs(x) + x) / 2.0;
}

// The NaN test must come first, because every comparison with NaN is false and NaN would otherwise
// fall through to return v. A NaN or negative setting reads as 0 and anything above 1 reads as 1.
inline double clampUnit(float v)
{
    if (std::isnan(v) || v < 0.0f)
        return 0.0;
    if (v > 1.0f)
        return 1.0;
    return v;
}

// The meter's low-pass, straight from its coefficient formulas.
struct MeterFilter
{
    double rate = 44100.0;
    double frequency = 5.0;
    double q = 0.65;
    double b0 = 0, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;

    // Builds a second-order low-pass whose coefficients are divided by a0, so tick needs no a0. b0
    // = b2 = b1 / 2 makes the gain at DC exactly 1: (b0 + b1 + b2) / (1 + a1 + a2) = 2(1 - cos w)
    // / (2 - 2 cos w). The frequency is capped at 0.499 fs, and q is shrunk as f nears half the
    // rate. At 3 Hz and 44100 Hz that shrink factor is 1 to many digits.
    void recompute()
    {
        const double fs = rate;
        const double f = std::min(frequency, 0.499 * fs);
        const double qq = q * (1.0 - std::pow(f / (0.50001 * fs), 8.0));
        const double w = 2.0 * 3.141592653589793 * f / fs;
        const double alpha = std::sin(w) / (2.0 * qq);
        const double a0 = 1.0 + alpha;
        a1 = -2.0 * std::cos(w) / a0;
        a2 = (1.0 - alpha) / a0;
        b0 = (1.0 - std::cos(w)) * 0.5 / a0;
        b2 = (1.0 - std::cos(w)) * 0.5 / a0;
        b1 = (1.0 - std::cos(w)) / a0;
    }

    void clear() { x1 = x2 = y1 = y2 = 0.0; }

    // Direct form I: the output uses the two previous inputs and outputs, and the histories shift
    // only after y is formed. y is flushed with 1e-18 in the same way as flush.
    double tick(double x)
    {
        double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        y = (y + 1e-18) - 1e-18;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

template <typename Sample>
class ReferenceCompressor
{
public:
    // When true, Gain is float, so the channel gains, the meter's input and the gain-reduced
    // samples are rounded to float32 as the 32-bit rules require.
    static constexpr bool kSingle = std::is_same<Sample, float>::value;

    // The order matters. apply fills the targets that prepare copies into the smoothed values.
    // prepare retunes the meter filter to 3 Hz at the default 44100 Hz. The final reset leaves the
    // envelopes at 1e-4 and the output followers at zero. setSampleRate is not called, so fs stays
    // 44100.
    ReferenceCompressor()
    {
        meterFilter.recompute();
        apply(Parameters{});
        reset();
        prepare();
        reset();
    }

    // Sets targets only; process glides the smoothed values toward them at rate cP. Worked ranges:
    // tA runs from 0.001 to 0.5 and tR from 0.005 to 0.5. T runs from 64 at threshold 0 to 0.25 at
    // threshold 1, with 256^0.5 * 0.25 = 4 at 0.5. M runs from 0.25 to 64. The channel value maps
    // through 2v + 0.5, so 0.5 gives mode 1.
    void apply(const Parameters& p)
    {
        tA = std::pow(500.0, clampUnit(p.attack)) * 0.005 * 0.2;
        tR = std::pow(100.0, clampUnit(p.release)) * 0.005;
        ratioTarget = clampUnit(p.ratio);
        T = std::pow(256.0, 1.0 - clampUnit(p.threshold)) * 0.25;
        M = std::pow(256.0, clampUnit(p.makeup)) * 0.25;
        filterValue = clampUnit(p.sideChainFilter);
        filterOn = static_cast<int>(clampUnit(p.sideChainFilterOn) + 0.5);
        blendTarget = clampUnit(p.blend);
        blendOn = static_cast<int>(clampUnit(p.blendOn) + 0.5);
        channelMode = static_cast<int>(2.0 * clampUnit(p.channel) + 0.5);
        link = static_cast<int>(clampUnit(p.link) + 0.5);
    }

    // Rates outside 32000 to 400000, or NaN, fall back to 44100. The NaN test is needed because
    // both range comparisons are false for NaN. Only the meter filter is retuned here; the loop
    // coefficients are derived from fs at each process call.
    void setSampleRate(float rate)
    {
        if (rate > 400000.0f || rate < 32000.0f || std::isnan(rate))
            rate = 44100.0f;
        fs = rate;
        meterFilter.clear();
        meterFilter.rate = rate;
        meterFilter.recompute();
    }

    // Snaps the ratio to its target and clears the output followers, the meter and its filter. The
    // envelopes return to 1e-4. The side-chain low-passes and the threshold, makeup and blend
    // smoothing are left to prepare.
    void reset()
    {
        ratioSmoothed = static_cast<float>(ratioTarget);
        sLo = 0.0;
        sRo = 0.0;
        meter = 1.0;
        meterFilter.clear();
        envL = 1e-4;
        envR = 1e-4;
    }

    // Snaps the smoothed values to their targets so the first block does not glide. The exception
    // is the blend, which starts at 0 when its switch is off; process then moves it toward 1. The
    // meter filter restarts from empty history at 3 Hz, which is why the tests skip its first
    // rise.
    void prepare()
    {
        meter = 1.0;
        lpL = 0.0f;
        lpR = 0.0f;
        Ms = M;
        ratioSmoothed = static_cast<float>(ratioTarget);
        Ts = T;
        blendSmoothed = blendOn ? blendTarget : 0.0;
        meterFilter.rate = fs;
        meterFilter.frequency = 3.0;
        meterFilter.q = 0.8765;
        meterFilter.recompute();
        meterFilter.clear();
    }

    // Returns on n <= 0 before any row pointer is read. Each coefficient has the form 1 - K^(1 /
    // samples). With the default tA = 0.02236, for example, fs * tA * 0.12 = 118.3 samples gives
    // cA = 0.0185483. cP spans 0.01 s, which is 441 samples at 44100 Hz.
    void process(Sample** inputs, Sample** outputs, int32_t n, bool stereo)
    {
        if (n <= 0)
            return;
        const double K = 0.1091012;
        const double cA = 1.0 - std::pow(K, 1.0 / (double(fs) * tA * 0.12));
        const double cR = 1.0 - std::pow(K, 1.0 / ((tR * 6.0 + tA * 0.5) * double(fs)));
        const double cP = 1.0 - std::pow(K, 1.0 / (double(fs) * 0.01));
        const double cH = 1.0 - std::pow(K, std::pow(125.0, filterValue) * 12.5 / double(fs));
        const double cO = 1.0 - std::pow(K, 14.0 / double(fs));
        const double blendGoal = blendOn ? blendTarget : 1.0;
        // Mono forces mode 0 whatever the channel setting, so only the left channel is processed.
        const int m = stereo ? channelMode : 0;

        for (int32_t i = 0; i < n; ++i)
        {
            // 1. smoothing
            Ts = flush(Ts + (T - Ts) * cP);
            Ms = flush(Ms + (M - Ms) * cP);
            // The sum is rounded to float before flush and stored as float again, so the ratio
            // keeps float precision for both sample types.
            const float ratioSum = static_cast<float>(ratioSmoothed + (ratioTarget - ratioSmoothed) * cP);
            ratioSmoothed = static_cast<float>(flush(ratioSum));
            blendSmoothed = flush(blendSmoothed + (blendGoal - blendSmoothed) * cP);

            // 2. inputs
            double xL = inputs[0][i];
            // With no right input row, the left input feeds the right channel as well.
            double xR = inputs[1] != nullptr ? inputs[1][i] : inputs[0][i];
            // A sample beyond float range (or not finite) counts as silence: the loop could not carry it.
            if (!(std::fabs(xL) <= std::numeric_limits<float>::max()))
                xL = 0.0;
            // The negated test also catches NaN, because a NaN fails every comparison; it likewise
            // catches infinities and values beyond float range. Such a sample is 0 for every later
            // step, including the dry part of the blend.
            if (!(std::fabs(xR) <= std::numeric_limits<float>::max()))
                xR = 0.0;

            // 3. side chain
            lpL = static_cast<float>(flush(lpL + (xL - lpL) * cH));
            lpR = static_cast<float>(flush(lpR + (xR - lpR) * cH));
            double sL = xL;
            double sR = xR;
            if (filterOn)
            {
                sL = xL - lpL;
                sR = xR - lpR;
            }

            // 4. ratio shape
            const double r = ratioSmoothed;
            // Worked values: at r = 0.5, A = 0.10233 and B = 112.38. At r = 0, A = 0, so the
            // detector gets p = u^0 = 1 and q = 0. The envelope then only decays, and no gain
            // reduction builds.
            const double A = (std::pow(3.0, std::pow(r, 0.18)) - 1.0) * 0.125 / 2.0;
            const double B = 64.0 * std::pow(4.0, std::pow(1.0 - r, 1.3));

            // 5. gains
            Gain gL, gR;
            gains(m, gL, gR);

            // 6. meter
            const Gain smaller = std::min(gL, gR);
            // The meter follows the smaller, more reduced gain. With float gains, that value is
            // already rounded to float.
            meter = meterFilter.tick(smaller);

            // 7. feedback pass
            double dL = std::fabs(sL * gL) * Ts * B;
            double dR = std::fabs(sR * gR) * Ts * B;
            detector(dL, envL, A, cA, cR);
            detector(dR, envR, A, cA, cR);

            // 8. gains again
            gains(m, gL, gR);
            const Gain yL = static_cast<Gain>(xL * gL);
            const Gain yR = static_cast<Gain>(xR * gR);

            // 9. feed-forward pass
            dL = std::fabs(sL) * Ts * B;
            dR = std::fabs(sR) * Ts * B;
            detector(dL, envL, A, cA, cR);
            detector(dR, envR, A, cA, cR);

            // 10. makeup and saturation
            const double wL = saturate(yL * Ms);
            const double wR = saturate(yR * Ms);

            // 11. output stage
            const double b = blendSmoothed;
            double oL;
            double oR;
            // Mode 1 processes both channels. Modes 0 and 2 pass the other channel's input
            // straight through but still feed its follower, so that follower is current if the
            // mode changes.
            if (m == 1)
            {
                oL = (1.0 - b) * xL + b * wL;
                oR = (1.0 - b) * xR + b * wR;
                sLo = flush(sLo + (oL - sLo) * cO);
                sRo = flush(sRo + (oR - sRo) * cO);
                oL = oL * factor(sLo);
                oR = oR * factor(sRo);
            }
            else if (m == 0)
            {
                oL = (1.0 - b) * xL + b * wL;
                sLo = flush(sLo + (oL - sLo) * cO);
                oL = oL * factor(sLo);
                oR = xR;
                sRo = flush(sRo + (xR - sRo) * cO);
            }
            else
            {
                oR = (1.0 - b) * xR + b * wR;
                sRo = flush(sRo + (oR - sRo) * cO);
                oR = oR * factor(sRo);
                oL = xL;
                sLo = flush(sLo + (xL - sLo) * cO);
            }

            // 12. outputs
            Sample* rightRow = outputs[1] != nullptr ? outputs[1] : outputs[0];
            rightRow[i] = static_cast<Sample>(flush(oR));
            outputs[0][i] = static_cast<Sample>(flush(oL));
        }
    }

    // Parameter targets and derived values.
    double tA = 0, tR = 0, ratioTarget = 0, T = 0, M = 0, filterValue = 0, blendTarget = 0;
    int filterOn = 0, blendOn = 0, channelMode = 1, link = 1;
    float fs = 44100.0f;
    // State.
    double Ts = 0, Ms = 0, blendSmoothed = 0;
    float ratioSmoothed = 0;
    double envL = 1e-4, envR = 1e-4;
    // The side-chain low-pass states are float for both sample types.
    float lpL = 0, lpR = 0;
    double sLo = 0, sRo = 0;
    double meter = 1.0;
    MeterFilter meterFilter;

private:
    using Gain = typename std::conditional<kSingle, float, double>::type;

    // g = 0.03 / (env² + 0.03): an envelope of 0 gives 1, and env = √0.03 ≈ 0.173 gives 0.5.
    // Linked stereo uses the geometric mean of the two gains. Modes 0 and 2 hold the unprocessed
    // side's gain at 1.
    void gains(int m, Gain& gL, Gain& gR) const
    {
        gL = static_cast<Gain>(0.03 / (envL * envL + 0.03));
        gR = static_cast<Gain>(0.03 / (envR * envR + 0.03));
        if (link && m == 1)
        {
            const Gain linked = std::sqrt(gL * gR);
            gL = linked;
            gR = linked;
        }
        else if (m == 0)
        {
            gR = 1;
        }
        else if (m == 2)
        {
            gL = 1;
        }
    }

    // d ≤ 1 gives k = 0 and no attack target. u grows about as k³ / 300 for small k and about as k
    // for large k. The envelope rises by cA only toward a larger q, then always decays by (1 -
    // cR). Worked example: d = 224.62 gives env = 0.00630934.
    static void detector(double d, double& env, double A, double cA, double cR)
    {
        const double k = maxZero(d - 1.0);
        const double u = 1.0 + k - 10.0 * std::atan(k / 10.0);
        const double p = std::pow(u, A);
        const double h = maxZero(p - 1.0);
        const double q = h - 0.35 * std::atan(h / 0.35);
        env = env + cA * maxZero(q - env);
        env = flush(env * (1.0 - cR));
    }

    // The slope is 1 near zero. Positive values approach 5π via atan, and negative values approach
    // -10 via tanh.
    static double saturate(double x)
    {
        if (x > 0.0)
            return 10.0 * std::atan(x / 10.0);
        return 10.0 * std::tanh(x / 10.0);
    }

    // Because 2.8284 * 0.35355 = 1, the positive branch is tanh(a s) / (a s), and the negative
    // branch is atan(4s) / (4s). Both are at most 1 and approach 1 as s nears 0. Below 1e-4 the
    // result is 1, avoiding a divide by a tiny s. Worked example: s = 3.515e-4 gives 1 -
    // 3.29547e-7.
    static double factor(double s)
    {
        if (std::fabs(s) > 1e-4 && s > 0.0)
            return std::tanh(2.82842712474619 * s) * 0.35355339059327 / s;
        if (std::fabs(s) > 1e-4 && s < 0.0)
            return std::atan(4.0 * s) * 0.25 / s;
        return 1.0;
    }
};
}  // namespace reference
