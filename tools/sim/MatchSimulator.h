// Plays one complete Training match headless: the "GameOffline" screen with its windows and bot
// routines, in a fresh App of its own (own seed, own temporary data folder, no web client), with
// the user's seat played by a computer player of a chosen strength, as `coinpath --autoplay` does.
// Frames are long (a quarter of a second of game time by default) and nothing is drawn; fixed steps
// stay 0.02 s. The match is watched from outside only: it records turns, money, cards drawn,
// products bought, bankruptcies, the finish window's ranking and every error line of the log.
// A match that does not reach its finish window within its bounds is returned as not finished,
// with what it was waiting for, so that its seed can be replayed.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "bots/BotLogic.h"

namespace coinpath::sim {

struct MatchSetup {
  uint64_t seed = 1;
  BotLevel personLevel = BotLevel::Medium;  // the user's seat, played on the user's behalf
  BotLevel botsLevel = BotLevel::Easy;      // seats 1 to 3, through the saved Training counter
  std::string language = "english";
  // Game time per frame: 0.25 s is the longest frame the game's clock takes on a device (a
  // longer stall is clipped to it); fixed steps stay 0.02 s.
  float frameSeconds = 0.25f;
  int maxTurns = 400;            // turns of all players together
  double maxGameSeconds = 7200;  // game time of the whole match
  double stallSeconds = 240;     // game time without a new turn that counts as a stall
  bool keepLog = false;          // keep every line of the match's log (a replay)
};

struct SeatResult {
  int seat = 0;
  BotLevel level = BotLevel::Easy;
  int rank = -1;  // 0-based place in the finish window's ranking; -1 when the match did not finish
  int badges = 0;
  int totalScore = 0;
  int netWorth = 0;  // catalogue prices of owned products plus cash, savings and donations
  int cash = 0;
  int savings = 0;
  int donations = 0;
  int turns = 0;
  int bankruptcies = 0;  // times the bankruptcy window opened for this seat
  bool surrendered = false;
  bool reachedFinish = false;
  std::array<int, 5> badgeScores{};
  std::array<int, 23> kpi{};           // entry 0 unused
  std::vector<int> moneyAtTurn;       // wallet plus savings at the start of each of its turns
  std::vector<std::string> products;  // bought, in order ("Books 2")
};

struct MatchResult {
  uint64_t seed = 0;
  BotLevel personLevel = BotLevel::Easy;
  BotLevel botsLevel = BotLevel::Easy;
  bool finished = false;
  std::string problem;  // why the match did not finish (empty when it did)
  std::vector<std::string> errors;  // error lines of the match's log
  std::vector<std::string> log;     // every line, when the setup asked for it
  int turns = 0;
  int rounds = 0;
  double gameSeconds = 0;
  long frames = 0;
  std::vector<SeatResult> seats;
  std::map<std::string, int> cards;     // chance card → times drawn
  std::map<std::string, int> products;  // product → times bought

  bool Clean() const { return finished && errors.empty(); }
};

MatchResult PlayMatch(const MatchSetup& setup);

}  // namespace coinpath::sim
