// The game's one local store: the GameData record in a scrambled JSON file in the private data
// folder, the seat avatar pictures beside it, and the run-time match settings. Class-wide (one per
// App); every change to the record is followed by an explicit Save().
#pragma once

#include <array>

#include <optional>
#include <string>
#include <string_view>

#include "platform/Image.h"
#include "service/GameData.h"

namespace coinpath {

class SaveLoad {
 public:
  static constexpr const char* IntroSceneName = "Intro";
  static constexpr const char* MainSceneName = "MainScene";
  static constexpr const char* gameOfflineName = "GameOffline";
  static constexpr const char* gameOnlineName = "GameOnline";
  static constexpr const char* kSaveFile = "/gameData.json";
  static constexpr const char* kProfileImageFile = "/ProfileImage.png";

  // The record in memory and the values that are not saved.
  static GameData& gameData();
  static PlayMode& currPlayMode();
  static bool& loaded();
  static std::string& currentTournamentName();
  static std::string& savedTournamentURL();
  // Seats a screen plays with instead of the saved choice (a demo's, the board preview's); kept
  // apart from the record, so saving during such a screen never writes them.
  static std::optional<std::array<bool, 4>>& screenSeats();
  // Whether match seat `seat` takes part in a match of `mode`: every seat online, else the
  // screen's own seats when it has set them, else the saved choice of Training or Family seats.
  static bool SeatTakesPart(PlayMode mode, size_t seat);

  // Reads the save file; a missing file starts a new record (saved, `loaded` stays false); a file
  // that cannot be read back is kept under another name and a new record is started.
  static void Load();
  // Writes the whole record, crash-safely.
  static void Save();
  static void InitializeData();
  static void DeleteSaveFile();

  // Seat record of match seat `index` (Training seats 1 to 3 map to the computer players 4 to 6);
  // null, with a log line, when it does not exist.
  static Player* GetPlayer(int index);
  // The record index a match seat maps to in the current play mode.
  static int MappedSeatIndex(int index);
  static std::optional<Sprite> GetPlayerSprite(int index);
  static std::optional<Sprite> GetProfileSprite();
  static std::optional<std::string> GetPlayerAvatarByteArray();
  static std::vector<int32_t>& TotBadgesWon();
  static bool HasFriend(const std::string& userID);
  static void SwitchPlayers(int x, int y);

  // The scrambling: each 16-bit text unit combined by exclusive-or with the codeword's unit at the
  // same position modulo 16. Applying it twice gives the text back.
  static std::string Scramble(std::string_view utf8, std::string_view codeword);
  static std::string AvatarFile(int number);

  static GameData NewRecord();
  // The same seats with no random draws (the record in memory before anything is loaded).
  static GameData NewRecordWithoutDraws();
};

}  // namespace coinpath
