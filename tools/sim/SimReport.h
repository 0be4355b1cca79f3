// The report of a simulator run: the matches' results gathered by seat and by strength (ranks,
// badges, indicators, bankruptcies and surrenders, money over the turns), the cards drawn and the
// products bought, and every match that did not finish cleanly with its seed. Written as JSON and
// as a readable summary; the same matches always give the same report.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "sim/MatchSimulator.h"

namespace coinpath::sim {

// Averages of the seats that played at one strength (or of one seat number).
struct Group {
  int seats = 0;
  int wins = 0;
  double rankSum = 0;
  double badgesSum = 0;
  double totalScoreSum = 0;
  double netWorthSum = 0;
  double moneySum = 0;  // wallet plus savings at the end
  double donationsSum = 0;
  double turnsSum = 0;
  int wentBankrupt = 0;  // seats whose bankruptcy window opened at least once
  int bankruptcies = 0;
  int surrendered = 0;
  int productsBought = 0;
  std::array<double, 5> badgeScoreSum{};
  std::array<double, 23> kpiSum{};
  std::vector<double> moneyAtTurnSum;  // by turn number of the seat, from its first turn
  std::vector<int> moneyAtTurnCount;

  void Add(const SeatResult& s);
  double Mean(double sum) const { return seats ? sum / seats : 0; }
};

struct Report {
  uint64_t seed = 0;
  std::string personLevels, botsLevels;
  float frameSeconds = 0;
  std::vector<MatchResult> problems;  // matches that stalled, ran out of bounds or logged an error
  int matches = 0, finished = 0, clean = 0;
  std::vector<int> turns;  // of the finished matches, in play order
  double roundsSum = 0;
  double gameSecondsSum = 0;
  long framesSum = 0;
  std::array<Group, 4> bySeat;
  std::array<Group, 3> byLevel;
  // The user's seat (seat 0) by its strength (first index) against the bots' strength.
  std::array<std::array<Group, 3>, 3> personVsBots;
  std::map<std::string, int> cards;
  std::map<std::string, int> products;
  std::map<std::string, std::array<int, 3>> productsByLevel;
  double wallSeconds = 0;  // filled by the caller; left out of the comparable report

  void Add(const MatchResult& m);
  // `withTiming` adds the wall-clock figures, which differ from run to run.
  nlohmann::ordered_json ToJson(bool withTiming) const;
  std::string Summary() const;
};

// A run: match i plays with seed `seed` + i. A strength not given comes from the match's seed
// (the user's seat: seed mod 3, the computer players: seed / 3 mod 3; 0 easy, 1 medium, 2 hard), so
// every nine seeds in a row play each pairing once and a seed alone replays its match.
struct RunOptions {
  uint64_t seed = 1;
  int matches = 1;
  std::optional<BotLevel> personLevel;
  std::optional<BotLevel> botsLevel;
  MatchSetup base;  // bounds, frame length, language
};

MatchSetup SetupOf(const RunOptions& run, int index);
// Plays the run's matches one after the other; `each` sees every result as it comes.
Report RunMatches(const RunOptions& run, const std::function<void(const MatchResult&)>& each = {});

}  // namespace coinpath::sim
