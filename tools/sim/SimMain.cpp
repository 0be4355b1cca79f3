// coinpath-sim: plays complete Training matches headless and reports on them.
//   coinpath-sim [--matches N] [--seed S] [--level easy|medium|hard|all] [--bots easy|medium|hard|all]
//                [--json FILE] [--chart FILE.svg] [--max-turns T] [--max-seconds S] [--frame SECONDS]
//                [--lang english|arabic] [--replay SEED [--log FILE]]
// --level is the strength that plays the user's seat, --bots the computer players' (through the
// saved Training counter); "all" (the default) takes both from each match's seed. --replay SEED
// plays that one match again and prints it seat by seat; --log writes its whole log. The exit code
// is 1 when a match stalled, ran out of its bounds or logged an error.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "sim/SimChart.h"
#include "sim/SimReport.h"

namespace {

using namespace coinpath;
using namespace coinpath::sim;

// Only run reaches RunMatches. The other fields steer what main prints and writes, and an empty
// file name means that file is not written.
struct Options {
  RunOptions run;
  std::string json, chart, log;
  bool replay = false;
};

// An empty optional is a valid answer here: it stands for "all" and makes SetupOf take the
// strength from each seed. An unknown name leaves out empty as well, so callers must go by the
// return value.
bool ParseLevel(const std::string& text, std::optional<BotLevel>& out) {
  if (text == "all") {
    out.reset();
    return true;
  }
  out = ParseBotLevel(text);
  return out.has_value();
}

bool Parse(int argc, char** argv, Options& o) {
  std::vector<std::string> args(argv + 1, argv + argc);
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Help comes before the check for a following value because it is the one option that takes
    // none.
    if (a == "--help" || a == "-h") {
      std::puts("coinpath-sim [--matches N] [--seed S] [--level easy|medium|hard|all] [--bots easy|medium|hard|all]\n"
                "             [--json FILE] [--chart FILE.svg] [--max-turns T] [--max-seconds S] [--frame SECONDS]\n"
                "             [--lang english|arabic] [--replay SEED [--log FILE]]");
      std::exit(0);
    }
    // Every other option takes a value.
    if (i + 1 >= args.size()) {
      std::fprintf(stderr, "coinpath-sim: %s needs a value\n", a.c_str());
      return false;
    }
    // Moving i on here consumes the value, so the loop's own step lands on the next option name.
    const std::string& v = args[++i];
    bool ok = true;
    // atoi gives 0 for text that is no number, so the test for a positive count refuses both bad
    // text and zero.
    if (a == "--matches") ok = (o.run.matches = std::atoi(v.c_str())) > 0;
    else if (a == "--seed") o.run.seed = std::strtoull(v.c_str(), nullptr, 10);
    else if (a == "--replay") {
      // A replay is an ordinary run of one match: SetupOf adds index 0, so the match gets exactly
      // this seed. --level and --bots still apply and must be repeated if the first run fixed
      // them.
      o.run.seed = std::strtoull(v.c_str(), nullptr, 10);
      o.run.matches = 1;
      o.replay = true;
    } else if (a == "--level") ok = ParseLevel(v, o.run.personLevel);
    else if (a == "--bots") ok = ParseLevel(v, o.run.botsLevel);
    else if (a == "--json") o.json = v;
    else if (a == "--chart") o.chart = v;
    else if (a == "--log") o.log = v;
    else if (a == "--max-turns") ok = (o.run.base.maxTurns = std::atoi(v.c_str())) > 0;
    else if (a == "--max-seconds") ok = (o.run.base.maxGameSeconds = std::strtod(v.c_str(), nullptr)) > 0;
    else if (a == "--frame") {
      o.run.base.frameSeconds = std::strtof(v.c_str(), nullptr);
      // A NaN fails both comparisons, so it is refused like any length outside 0.001 to 1 second.
      ok = o.run.base.frameSeconds >= 0.001f && o.run.base.frameSeconds <= 1.0f;
    } else if (a == "--lang") {
      o.run.base.language = v;
      ok = v == "english" || v == "arabic";
    } else {
      std::fprintf(stderr, "coinpath-sim: unknown option '%s'\n", a.c_str());
      return false;
    }
    if (!ok) {
      std::fprintf(stderr, "coinpath-sim: %s cannot be '%s'\n", a.c_str(), v.c_str());
      return false;
    }
  }
  return true;
}

// Binary mode keeps the line ends as they are in text. Closing before the test flushes the buffer,
// so a late write error is noticed as well as a failed open.
bool WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  out.close();
  if (!out) std::fprintf(stderr, "coinpath-sim: could not write %s\n", path.c_str());
  return static_cast<bool>(out);
}

void PrintMatch(const MatchResult& m) {
  std::printf("match seed %llu: user's seat %s, computer players %s; %s; %d turns, %d rounds, %.0f s of game time\n",
              static_cast<unsigned long long>(m.seed), std::string(ToString(m.personLevel)).c_str(),
              std::string(ToString(m.botsLevel)).c_str(), m.finished ? "finished" : m.problem.c_str(), m.turns,
              m.rounds, m.gameSeconds);
  for (const SeatResult& s : m.seats) {
    // Ranks count from 0, so rank 0 prints as 1; a negative rank means none was given and prints
    // as a dash.
    const std::string rank = s.rank >= 0 ? std::to_string(s.rank + 1) : "-";
    std::printf("  seat %d (%s): rank %s, badges %d, score %d, net worth %d, wallet %d, savings %d, %d turns%s%s\n",
                s.seat, std::string(ToString(s.level)).c_str(), rank.c_str(), s.badges, s.totalScore, s.netWorth, s.cash,
                s.savings, s.turns, s.bankruptcies ? ", went bankrupt" : "", s.surrendered ? ", surrendered" : "");
    std::string bought;
    for (const std::string& p : s.products) bought += (bought.empty() ? "" : ", ") + p;
    std::printf("    bought: %s\n", bought.empty() ? "nothing" : bought.c_str());
  }
  for (const std::string& e : m.errors) std::printf("  error: %s\n", e.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!Parse(argc, argv, o)) return 2;
  // The log lines are kept only when a replay is going to write them to a file.
  o.run.base.keepLog = o.replay && !o.log.empty();
  const auto start = std::chrono::steady_clock::now();
  int done = 0;
  // RunMatches calls this after each match and before it adds the result to the report. Progress
  // and problems go to stderr, so stdout carries just the summary or the replayed match.
  Report report = RunMatches(o.run, [&](const MatchResult& m) {
    ++done;
    if (o.replay) {
      PrintMatch(m);
      if (!o.log.empty()) {
        std::string text;
        for (const std::string& line : m.log) text += line + "\n";
        WriteFile(o.log, text);
      }
    } else if (!m.Clean()) {
      // front() needs at least one logged error, so this relies on a finished match that is not
      // Clean having one.
      std::fprintf(stderr, "coinpath-sim: seed %llu: %s\n", static_cast<unsigned long long>(m.seed),
                   m.finished ? ("error: " + m.errors.front()).c_str() : m.problem.c_str());
    }
    if (!o.replay && done % 100 == 0) std::fprintf(stderr, "coinpath-sim: %d of %d matches\n", done, o.run.matches);
  });
  // This has to be set before Summary and ToJson run, since both derive the matches per second
  // from it.
  report.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (!o.replay) std::fputs(report.Summary().c_str(), stdout);
  bool written = true;
  // The &= does not short-circuit, so the chart is still attempted when the JSON could not be
  // written.
  if (!o.json.empty()) written &= WriteFile(o.json, report.ToJson(true).dump(2) + "\n");
  if (!o.chart.empty()) written &= WriteFile(o.chart, MoneyAndBadgesChart(report));
  // A failed write exits with 2, as bad options do, and takes precedence over the 1 for problem
  // matches.
  if (!written) return 2;
  return report.problems.empty() ? 0 : 1;
}
