// Gathering the matches' results and writing them out.
#include "sim/SimReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <sstream>

namespace coinpath::sim {

namespace {

using Json = nlohmann::ordered_json;

// Position k names badgeScores[k] of a seat, so the order here must follow that array, and its
// length must match badgeScoreSum.
constexpr std::array<const char*, 5> kBadgeNames{"priorities", "plans", "saving", "giving", "income"};

// Rounds to two decimals by scaling: 0.3333 becomes 33.33, then 33, then 0.33.
double Round2(double v) { return std::round(v * 100.0) / 100.0; }

// snprintf cuts the text at the buffer's size, so even a huge value cannot run past it. With the
// default single digit, 12.34 gives "12.3".
std::string Fixed(double v, int digits = 1) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", digits, v);
  return buf;
}

// 1 of 8 gives "12.5%"; a whole of 0 gives "-" and avoids the division.
std::string Percent(int part, int whole) { return whole ? Fixed(100.0 * part / whole) + "%" : "-"; }

// Turns a group's sums into averages for one seat. The rates cast to double first, as dividing two
// ints would drop the fraction, and they check for a group with no seats just as Mean does.
Json GroupJson(const Group& g) {
  Json j;
  j["seats"] = g.seats;
  j["winRate"] = Round2(g.seats ? static_cast<double>(g.wins) / g.seats : 0);
  j["meanRank"] = Round2(g.Mean(g.rankSum) + 1);  // 1 = first
  j["badges"] = Round2(g.Mean(g.badgesSum));
  j["totalScore"] = Round2(g.Mean(g.totalScoreSum));
  j["netWorth"] = Round2(g.Mean(g.netWorthSum));
  j["moneyAtEnd"] = Round2(g.Mean(g.moneySum));
  j["donations"] = Round2(g.Mean(g.donationsSum));
  j["turns"] = Round2(g.Mean(g.turnsSum));
  j["productsBought"] = Round2(g.Mean(g.productsBought));
  j["bankruptRate"] = Round2(g.seats ? static_cast<double>(g.wentBankrupt) / g.seats : 0);
  j["bankruptciesPerSeat"] = Round2(g.Mean(g.bankruptcies));
  j["surrenderRate"] = Round2(g.seats ? static_cast<double>(g.surrendered) / g.seats : 0);
  Json badges = Json::object();
  for (size_t k = 0; k < kBadgeNames.size(); ++k) badges[kBadgeNames[k]] = Round2(g.Mean(g.badgeScoreSum[k]));
  j["badgeScores"] = badges;
  Json kpi = Json::object();
  // Slot 0 is left out, so each key equals its index in the array.
  for (size_t k = 1; k < g.kpiSum.size(); ++k) kpi[std::to_string(k)] = Round2(g.Mean(g.kpiSum[k]));
  j["kpi"] = kpi;
  Json money = Json::array();
  // Each turn is divided by the seats that reached it, not by all seats: if three seats played 12
  // turns and one played 10, turn 11 divides by 3. The count is never 0, because Group::Add
  // lengthens the vectors only for a seat that then fills every new slot.
  for (size_t t = 0; t < g.moneyAtTurnSum.size(); ++t)
    money.push_back({{"turn", t + 1}, {"seats", g.moneyAtTurnCount[t]},
                     {"money", Round2(g.moneyAtTurnSum[t] / g.moneyAtTurnCount[t])}});
  j["moneyAtTurn"] = money;
  return j;
}

// Puts the largest count first. The map delivers names in order and the stable sort keeps that
// order among equal counts, so the output does not vary between equal runs. The ordered JSON type
// then preserves the insertion order.
Json CountsJson(const std::map<std::string, int>& counts) {
  std::vector<std::pair<std::string, int>> sorted(counts.begin(), counts.end());
  std::stable_sort(sorted.begin(), sorted.end(), [](auto& a, auto& b) { return a.second > b.second; });
  Json j = Json::object();
  for (auto& [name, n] : sorted) j[name] = n;
  return j;
}

}  // namespace

// Adds one seat's result to the sums. Nothing is averaged here, so seats can be added in sequence
// and Mean can be asked at any time.
void Group::Add(const SeatResult& s) {
  seats++;
  wins += s.rank == 0;
  rankSum += std::max(0, s.rank);
  badgesSum += s.badges;
  totalScoreSum += s.totalScore;
  netWorthSum += s.netWorth;
  moneySum += s.cash + s.savings;
  donationsSum += s.donations;
  turnsSum += s.turns;
  // This counts seats and the next line counts events: a seat that went bankrupt three times adds
  // 1 here and 3 there.
  wentBankrupt += s.bankruptcies > 0;
  bankruptcies += s.bankruptcies;
  surrendered += s.surrendered;
  productsBought += static_cast<int>(s.products.size());
  for (size_t k = 0; k < badgeScoreSum.size(); ++k) badgeScoreSum[k] += s.badgeScores[k];
  for (size_t k = 0; k < kpiSum.size(); ++k) kpiSum[k] += s.kpi[k];
  // The two vectors grow together to the longest seat seen so far. New slots start at 0, and a
  // shorter seat leaves the later turns untouched.
  if (moneyAtTurnSum.size() < s.moneyAtTurn.size()) {
    moneyAtTurnSum.resize(s.moneyAtTurn.size(), 0);
    moneyAtTurnCount.resize(s.moneyAtTurn.size(), 0);
  }
  for (size_t t = 0; t < s.moneyAtTurn.size(); ++t) {
    moneyAtTurnSum[t] += s.moneyAtTurn[t];
    moneyAtTurnCount[t]++;
  }
}

// Files one match under every grouping. A match that finished but logged errors is kept in
// problems and still counts in the averages.
void Report::Add(const MatchResult& m) {
  matches++;
  if (!m.Clean()) problems.push_back(m);
  // An unfinished match stops here, so its partial ranks and money stay out of every average. It
  // also keeps turns.size() equal to finished, which the divisions by finished depend on.
  if (!m.finished) return;
  finished++;
  clean += m.errors.empty();
  turns.push_back(m.turns);
  roundsSum += m.rounds;
  gameSecondsSum += m.gameSeconds;
  framesSum += m.frames;
  for (const SeatResult& s : m.seats) {
    if (s.seat >= 0 && s.seat < 4) bySeat[static_cast<size_t>(s.seat)].Add(s);
    // The strength is used directly as an index, so its values must stay 0 to 2 to fit the arrays
    // of three.
    byLevel[static_cast<size_t>(s.level)].Add(s);
    if (s.seat == 0) personVsBots[static_cast<size_t>(m.personLevel)][static_cast<size_t>(m.botsLevel)].Add(s);
    // A product seen for the first time gets an array of zeros from the map before the count goes
    // up.
    for (const std::string& p : s.products) productsByLevel[p][static_cast<size_t>(s.level)]++;
  }
  for (auto& [name, n] : m.cards) cards[name] += n;
  for (auto& [name, n] : m.products) products[name] += n;
}

Json Report::ToJson(bool withTiming) const {
  Json j;
  j["seed"] = seed;
  j["matches"] = matches;
  j["personLevel"] = personLevels;
  j["botsLevel"] = botsLevels;
  j["frameSeconds"] = Round2(frameSeconds);
  j["finished"] = finished;
  j["clean"] = clean;
  if (withTiming) {
    j["wallSeconds"] = Round2(wallSeconds);
    j["matchesPerSecond"] = Round2(wallSeconds > 0 ? matches / wallSeconds : 0);
  }
  Json probs = Json::array();
  for (const MatchResult& m : problems) {
    Json p;
    p["seed"] = m.seed;
    p["personLevel"] = std::string(ToString(m.personLevel));
    p["botsLevel"] = std::string(ToString(m.botsLevel));
    p["finished"] = m.finished;
    p["problem"] = m.problem;
    p["errors"] = m.errors;
    p["turns"] = m.turns;
    // Both strengths are spelled out because the run may have fixed them, and the seed alone would
    // then choose others.
    p["replay"] = "coinpath-sim --replay " + std::to_string(m.seed) + " --level " + std::string(ToString(m.personLevel)) +
                  " --bots " + std::string(ToString(m.botsLevel));
    probs.push_back(p);
  }
  j["problems"] = probs;
  Json t;
  // With no finished match t stays null, and the divisions by finished below are not reached. The
  // sort works on a copy because turns keeps the play order.
  if (!turns.empty()) {
    std::vector<int> sorted = turns;
    std::sort(sorted.begin(), sorted.end());
    t["mean"] = Round2(std::accumulate(sorted.begin(), sorted.end(), 0.0) / static_cast<double>(sorted.size()));
    t["min"] = sorted.front();
    // With an even count this takes the upper of the two middle values: ten matches give index 5,
    // the sixth. The 90th percentile of twenty matches is index 18.
    t["median"] = sorted[sorted.size() / 2];
    t["p90"] = sorted[sorted.size() * 9 / 10];
    t["max"] = sorted.back();
    t["rounds"] = Round2(roundsSum / finished);
    t["gameSeconds"] = Round2(gameSecondsSum / finished);
    t["frames"] = Round2(static_cast<double>(framesSum) / finished);
  }
  j["turnsPerMatch"] = t;
  Json seats = Json::array();
  for (const Group& g : bySeat) seats.push_back(GroupJson(g));
  j["bySeat"] = seats;
  Json levels;
  for (size_t l = 0; l < byLevel.size(); ++l) levels[std::string(ToString(static_cast<BotLevel>(l)))] = GroupJson(byLevel[l]);
  j["byLevel"] = levels;
  Json pvb;
  for (size_t p = 0; p < 3; ++p)
    for (size_t b = 0; b < 3; ++b) {
      const Group& g = personVsBots[p][b];
      // Pairings that never finished a match are left out, so a run with both strengths fixed has
      // at most one entry here.
      if (!g.seats) continue;
      pvb[std::string(ToString(static_cast<BotLevel>(p))) + " vs " + std::string(ToString(static_cast<BotLevel>(b)))] = {
          {"matches", g.seats}, {"winRate", Round2(static_cast<double>(g.wins) / g.seats)},
          {"meanRank", Round2(g.Mean(g.rankSum) + 1)}, {"badges", Round2(g.Mean(g.badgesSum))}};
    }
  j["personVsBots"] = pvb;
  j["cards"] = CountsJson(cards);
  j["products"] = CountsJson(products);
  Json byLevelProducts;
  // The array positions are the strengths' numeric values, so these names must keep the same
  // order.
  for (auto& [name, n] : productsByLevel) byLevelProducts[name] = {{"easy", n[0]}, {"medium", n[1]}, {"hard", n[2]}};
  j["productsByLevel"] = byLevelProducts;
  return j;
}

std::string Report::Summary() const {
  std::ostringstream o;
  o << "coinpath-sim: " << matches << " Training matches from seed " << seed << " (user's seat " << personLevels
    << ", computer players " << botsLevels << "; frames of " << Fixed(frameSeconds, 2) << " s)\n";
  o << "finished " << finished << ", clean " << clean << ", problems " << problems.size();
  if (wallSeconds > 0) o << "; " << Fixed(wallSeconds, 2) << " s, " << Fixed(matches / wallSeconds) << " matches/s";
  o << "\n";
  // Lists at most 20 problem matches with 3 errors each, to keep the summary readable when many
  // fail; the line after the loop tells how many more there are.
  for (size_t i = 0; i < problems.size() && i < 20; ++i) {
    const MatchResult& m = problems[i];
    o << "  seed " << m.seed << " (" << ToString(m.personLevel) << " vs " << ToString(m.botsLevel) << "): "
      << (m.finished ? "finished, but logged errors" : m.problem) << "\n";
    for (size_t e = 0; e < m.errors.size() && e < 3; ++e) o << "      error: " << m.errors[e] << "\n";
  }
  if (problems.size() > 20) o << "  … and " << problems.size() - 20 << " more (see the JSON report)\n";
  // Everything below divides by finished or indexes the sorted turns, so a run without a finished
  // match has to end here.
  if (turns.empty()) return o.str();

  std::vector<int> sorted = turns;
  std::sort(sorted.begin(), sorted.end());
  o << "\nturns per match: mean " << Fixed(std::accumulate(sorted.begin(), sorted.end(), 0.0) / sorted.size())
    << ", min " << sorted.front() << ", median " << sorted[sorted.size() / 2] << ", max " << sorted.back()
    << "; rounds " << Fixed(roundsSum / finished) << "; game time " << Fixed(gameSecondsSum / finished / 60.0)
    << " min\n";

  // Formats one table line. The column widths belong to the header text below, so a change to one
  // needs the same change to the other.
  auto row = [&](const std::string& name, const Group& g) {
    char buf[256];
    std::snprintf(buf, sizeof buf, "  %-8s %6d  %5.1f%%  %5.2f  %5.2f  %6.1f  %7.1f  %6.1f  %5.1f%%  %5.1f%%  %5.1f\n", name.c_str(),
                  g.seats, g.seats ? 100.0 * g.wins / g.seats : 0.0, g.Mean(g.rankSum) + 1, g.Mean(g.badgesSum),
                  g.Mean(g.totalScoreSum), g.Mean(g.netWorthSum), g.Mean(g.moneySum),
                  g.seats ? 100.0 * g.wentBankrupt / g.seats : 0.0, g.seats ? 100.0 * g.surrendered / g.seats : 0.0,
                  g.Mean(g.productsBought));
    o << buf;
  };
  const char* header = "           seats    wins   rank  badges  score  networth   money  bankrupt  surrend  bought\n";
  o << "\nby seat\n" << header;
  for (size_t s = 0; s < bySeat.size(); ++s) row("seat " + std::to_string(s), bySeat[s]);
  o << "\nby strength (every seat)\n" << header;
  for (size_t l = 0; l < byLevel.size(); ++l) row(std::string(ToString(static_cast<BotLevel>(l))), byLevel[l]);

  o << "\nthe user's seat by its strength (rows) against the computer players' (columns): win rate, mean rank\n";
  o << "          easy            medium          hard\n";
  for (size_t p = 0; p < 3; ++p) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "  %-7s", std::string(ToString(static_cast<BotLevel>(p))).c_str());
    o << buf;
    for (size_t b = 0; b < 3; ++b) {
      const Group& g = personVsBots[p][b];
      // A pairing that was not played shows dashes instead of a win rate of 0, which would read as
      // a lost match.
      if (g.seats)
        std::snprintf(buf, sizeof buf, " %5.1f%%  %4.2f   ", 100.0 * g.wins / g.seats, g.Mean(g.rankSum) + 1);
      else
        std::snprintf(buf, sizeof buf, "      -      -   ");
      o << buf;
    }
    o << "\n";
  }

  o << "\nbadge scores by strength (" << kBadgeNames[0];
  for (size_t k = 1; k < kBadgeNames.size(); ++k) o << ", " << kBadgeNames[k];
  o << ")\n";
  for (size_t l = 0; l < byLevel.size(); ++l) {
    const Group& g = byLevel[l];
    o << "  " << ToString(static_cast<BotLevel>(l)) << ":";
    for (double v : g.badgeScoreSum) o << " " << Fixed(g.Mean(v));
    o << "\n";
  }
  o << "\nindicators (KPI 1 to 21) by strength\n";
  for (size_t l = 0; l < byLevel.size(); ++l) {
    const Group& g = byLevel[l];
    o << "  " << ToString(static_cast<BotLevel>(l)) << ":";
    for (size_t k = 1; k < 22; ++k) o << " " << k << "=" << Fixed(g.Mean(g.kpiSum[k]), 0);
    o << "\n";
  }

  o << "\nmoney (wallet + savings) at the start of turn 1, 5, 10, 15, 20, 25, 30 by strength\n";
  for (size_t l = 0; l < byLevel.size(); ++l) {
    const Group& g = byLevel[l];
    o << "  " << ToString(static_cast<BotLevel>(l)) << ":";
    // These are indexes from 0, so 4 is turn 5. A turn that no seat of this strength reached
    // prints a dash.
    for (size_t t : {0, 4, 9, 14, 19, 24, 29})
      o << " " << (t < g.moneyAtTurnSum.size() ? Fixed(g.moneyAtTurnSum[t] / g.moneyAtTurnCount[t], 0) : "-");
    o << "\n";
  }

  // The total covers every name, including those beyond the first n, so the shares printed need
  // not add up to 100%. A total of 50 over 20 finished matches reads as 2.5 a match.
  auto top = [&](const char* title, const std::map<std::string, int>& counts, size_t n) {
    int total = 0;
    for (auto& [name, c] : counts) total += c;
    std::vector<std::pair<std::string, int>> v(counts.begin(), counts.end());
    std::stable_sort(v.begin(), v.end(), [](auto& a, auto& b) { return a.second > b.second; });
    o << "\n" << title << " (" << total << " in all, " << Fixed(static_cast<double>(total) / finished) << " a match)\n";
    for (size_t i = 0; i < v.size() && i < n; ++i)
      o << "  " << v[i].first << ": " << v[i].second << " (" << Percent(v[i].second, total) << ")\n";
  };
  top("chance cards drawn", cards, 40);
  top("products bought", products, 40);
  return o.str();
}

// Everything but the seed and the strengths comes from base. The seed must be set first, since
// both strengths derive from it: seed 14 gives 14 mod 3 = 2, hard, for the user's seat, and 14 / 3
// = 4, 4 mod 3 = 1, medium, for the computer players. A strength fixed in the run takes
// precedence.
MatchSetup SetupOf(const RunOptions& run, int index) {
  MatchSetup setup = run.base;
  setup.seed = run.seed + static_cast<uint64_t>(index);
  setup.personLevel = run.personLevel.value_or(static_cast<BotLevel>(setup.seed % 3));
  setup.botsLevel = run.botsLevel.value_or(static_cast<BotLevel>(setup.seed / 3 % 3));
  return setup;
}

// The seeds depend only on the run's first seed and the index, so the same options repeat the same
// setups. wallSeconds stays 0 here; the caller measures it.
Report RunMatches(const RunOptions& run, const std::function<void(const MatchResult&)>& each) {
  Report report;
  report.seed = run.seed;
  report.personLevels = run.personLevel ? std::string(ToString(*run.personLevel)) : "all";
  report.botsLevels = run.botsLevel ? std::string(ToString(*run.botsLevel)) : "all";
  report.frameSeconds = run.base.frameSeconds;
  for (int i = 0; i < run.matches; ++i) {
    MatchResult m = PlayMatch(SetupOf(run, i));
    // The default callback is empty, and calling an empty std::function throws, hence the test.
    if (each) each(m);
    report.Add(m);
  }
  return report;
}

}  // namespace coinpath::sim
