#pragma once
// Paired rounds: each round runs ours and each peer back to back in this process (the order
// turned about every round, so neither side always runs on a warmer cache), and the figures are
// the ratios ours / peer of the same round, so that a drift of the machine between rounds shows
// in both sides alike. Prints, per peer, the minimum and the median of the round times and of the
// ratio. The number of rounds is VIVUZODU_BENCH_ROUNDS (default given by the bench).
#include <QByteArray>
#include <QElapsedTimer>
#include <QString>
#include <QtGlobal>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace bench {

struct Peer {
    std::string name;            // what it is: "C API", "sqlite3 shell", "today's statement"
    std::function<double()> run; // one run; its milliseconds (a peer may time itself, as the shell does)
};

inline double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

inline double minimum(const std::vector<double>& v) {
    return v.empty() ? 0 : *std::min_element(v.begin(), v.end());
}

// The rounds of the environment, else `fallback`.
inline int Rounds(int fallback) {
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("VIVUZODU_BENCH_ROUNDS", &ok);
    return ok && n > 0 ? n : fallback;
}

// A size of the environment variable `name`, else `fallback`.
inline int Size(const char* name, int fallback) {
    bool ok = false;
    const int n = qEnvironmentVariableIntValue(name, &ok);
    return ok && n > 0 ? n : fallback;
}

// Times `f` in milliseconds.
inline double TimeMs(const std::function<void()>& f) {
    QElapsedTimer t;
    t.start();
    f();
    return t.nsecsElapsed() / 1e6;
}

inline void PrintHeader() {
    std::printf("%-34s %-20s %6s %9s %9s %9s %9s %7s %7s\n", "case", "peer", "rounds", "ours min", "ours med",
                "peer min", "peer med", "x min", "x med");
}

// Runs `rounds` paired rounds of `ours` (its milliseconds) against every peer and prints one line
// per peer. `label` names the case; `beforeRound`, where given, runs before each round with its
// number (to pick what the round works on). A peer whose run returns a negative time (not
// available) is reported as such and left out of the ratios.
inline void RunPaired(const std::string& label, int rounds, const std::function<double()>& ours,
                      const std::vector<Peer>& peers, const std::function<void(int)>& beforeRound = {}) {
    std::vector<double> oursMs;
    std::vector<std::vector<double>> peerMs(peers.size()), ratios(peers.size());
    std::vector<bool> missing(peers.size(), false);
    for (int r = 0; r < rounds; ++r) {
        if (beforeRound) beforeRound(r);
        const bool oursFirst = r % 2 == 0;
        double o = 0;
        if (oursFirst) o = ours();
        std::vector<double> p(peers.size(), -1);
        for (size_t i = 0; i < peers.size(); ++i)
            if (!missing[i]) p[i] = peers[i].run();
        if (!oursFirst) o = ours();
        oursMs.push_back(o);
        for (size_t i = 0; i < peers.size(); ++i) {
            if (p[i] < 0) {
                missing[i] = true;
                continue;
            }
            peerMs[i].push_back(p[i]);
            ratios[i].push_back(o / std::max(p[i], 1e-3));
        }
    }
    for (size_t i = 0; i < peers.size(); ++i) {
        if (missing[i]) {
            std::printf("%-34s %-20s  (not available)\n", label.c_str(), peers[i].name.c_str());
            continue;
        }
        std::printf("%-34s %-20s %6d %9.1f %9.1f %9.1f %9.1f %7.2f %7.2f\n", label.c_str(),
                    peers[i].name.c_str(), rounds, minimum(oursMs), median(oursMs), minimum(peerMs[i]),
                    median(peerMs[i]), minimum(ratios[i]), median(ratios[i]));
    }
    std::fflush(stdout);
}

} // namespace bench
