// The save file: scrambled compact JSON, written through a temporary file; damaged files are kept.
#include "service/SaveLoad.h"

#include <chrono>
#include <ctime>

#include "BuildSettings.h"
#include "platform/App.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Utf.h"

namespace coinpath {

namespace {

// Holds the game's record and run-time settings in one state object of the App, which the static
// accessors reach through State(). Load unscrambles and parses the file into a separate record,
// and only a full success replaces the one in memory and raises loaded. A missing or damaged file
// leads to InitializeData, which builds a new record and saves it. Seat lookups depend on
// currPlayMode, so the mode has to be set before GetPlayer or GetPlayerSprite is asked for seats 1
// to 3.
struct SaveLoadState {
  GameData gameData = SaveLoad::NewRecordWithoutDraws();
  PlayMode currPlayMode = PlayMode::Training;
  std::optional<std::array<bool, 4>> screenSeats;
  bool loaded = false;
  std::string currentTournamentName;
  std::string savedTournamentURL;
};

SaveLoadState& State() { return App::Current().Service<SaveLoadState>(); }

std::string DataFile(const char* name) { return App::Current().DataPath().string() + name; }

Player SeatRecord(std::string name, std::array<int32_t, 3> parts, int32_t color, int32_t voice, int32_t sprite) {
  Player p;
  p.playerName = std::move(name);
  p.partsIds = {parts[0], parts[1], parts[2]};
  p.characterColorId = color;
  p.voiceProfile = voice;
  p.spriteIndex = sprite;
  return p;
}

std::vector<Player> ComputerPlayerRecords() {
  return {SeatRecord("Bot 1", {12, 21, 24}, 1, Random::Range(0, 4), 4),
          SeatRecord("Bot 2", {6, 29, 22}, 2, Random::Range(0, 4), 5),
          SeatRecord("Bot 3", {5, 2, 11}, 3, Random::Range(0, 4), 6)};
}

// The value every missing key keeps: empty strings, 0, false, empty lists.
GameData EmptyRecord() {
  GameData d;
  // These fields are reset because parsing leaves a field alone when its key is missing. A field
  // whose default is not empty has to be reset here too, or an old file would seem to contain that
  // default.
  d.playMusic = d.playSFX = false;
  d.musicLevel = d.sfxLevel = 0;
  d.botsNumber.clear();
  d.familyNumber.clear();
  return d;
}

void KeepDamagedFile(const std::string& path) {
  auto now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::gmtime(&now));
  std::string kept = path + ".damaged-" + stamp;
  // Files damaged within the same second would share a name, so the second gets "-2" at its end,
  // the third "-3".
  for (int n = 2; Files::Exists(kept); ++n) kept = path + ".damaged-" + stamp + "-" + std::to_string(n);
  std::error_code ec;
  // The file is moved away before Load saves a new record under the same path. The error_code form
  // reports a failed rename without throwing, so loading can go on.
  std::filesystem::rename(path, kept, ec);
  if (ec) Debug::LogError("Could not keep the damaged save file: " + ec.message());
  else Debug::LogError("The save file could not be read; it was kept as " + kept + " and a new record was started");
}

}  // namespace

GameData SaveLoad::NewRecordWithoutDraws() {
  GameData d;
  // The order is a rule: index 0 is the user, 1 to 3 are the other people and 4 to 6 the computer
  // players. MappedSeatIndex counts on it, and each spriteIndex equals its position here.
  d.players = {SeatRecord("", {0, 0, 0}, 0, 0, 0),           SeatRecord("Player 2", {12, 21, 24}, 1, 0, 1),
               SeatRecord("Player 3", {6, 29, 22}, 2, 0, 2), SeatRecord("Player 4", {5, 2, 11}, 3, 0, 3),
               SeatRecord("Bot 1", {12, 21, 24}, 1, 0, 4),  SeatRecord("Bot 2", {6, 29, 22}, 2, 0, 5),
               SeatRecord("Bot 3", {5, 2, 11}, 3, 0, 6)};
  d.totBadgesWon = {0, 0, 0, 0, 0};
  return d;
}

GameData SaveLoad::NewRecord() {
  GameData d;
  Player user = SeatRecord("", {Random::Range(0, 13), Random::Range(0, 34), Random::Range(0, 29)}, Random::Range(0, 4), 0, 0);
  d.players = {user,
               SeatRecord("Player 2", {12, 21, 24}, 1, Random::Range(0, 4), 1),
               SeatRecord("Player 3", {6, 29, 22}, 2, Random::Range(0, 4), 2),
               SeatRecord("Player 4", {5, 2, 11}, 3, Random::Range(0, 4), 3)};
  for (auto& bot : ComputerPlayerRecords()) d.players.push_back(bot);
  d.totBadgesWon = {0, 0, 0, 0, 0};
  return d;
}

GameData& SaveLoad::gameData() { return State().gameData; }
PlayMode& SaveLoad::currPlayMode() { return State().currPlayMode; }
std::optional<std::array<bool, 4>>& SaveLoad::screenSeats() { return State().screenSeats; }

bool SaveLoad::SeatTakesPart(PlayMode mode, size_t seat) {
  if (mode == PlayMode::Online) return true;
  // Once a screen has set its own seats they decide alone: a seat missing there is out, with no
  // fall-back to the saved choice.
  if (const auto& own = screenSeats()) return seat < own->size() && (*own)[seat];
  const GameData& data = gameData();
  const std::vector<bool>& saved = mode == PlayMode::Training ? data.botsNumber : data.familyNumber;
  return seat < saved.size() && saved[seat];
}
bool& SaveLoad::loaded() { return State().loaded; }
std::string& SaveLoad::currentTournamentName() { return State().currentTournamentName; }
std::string& SaveLoad::savedTournamentURL() { return State().savedTournamentURL; }

std::string SaveLoad::Scramble(std::string_view utf8, std::string_view codeword) {
  std::u16string units = Utf::ToUtf16(utf8);
  // An empty codeword leaves the text as it is, and the modulo below needs a length above zero.
  if (codeword.empty()) return std::string(utf8);
  // With a codeword of three bytes, units 0 and 3 both meet its first byte. One byte changes only
  // the low half of a 16-bit unit, so surrogates stay in their range and ordinary units stay out
  // of it; valid text therefore survives the way through UTF-8 and back.
  for (size_t i = 0; i < units.size(); ++i)
    units[i] = static_cast<char16_t>(units[i] ^ static_cast<unsigned char>(codeword[i % codeword.size()]));
  return Utf::ToUtf8(units);
}

void SaveLoad::Save() {
  std::string text = Scramble(ToJsonText(gameData()), build::kSaveCodeword);
  if (!Files::WriteAtomic(DataFile(kSaveFile), text)) Debug::LogError("Could not write the save file");
}

void SaveLoad::InitializeData() {
  gameData() = NewRecord();
  Save();
}

void SaveLoad::Load() {
  const std::string path = DataFile(kSaveFile);
  if (!Files::Exists(path)) {
    InitializeData();
    return;
  }
  auto raw = Files::ReadAll(path);
  GameData parsed = EmptyRecord();
  JsonError error;
  if (!raw || !FromJsonText(Scramble(*raw, build::kSaveCodeword), parsed, &error)) {
    Debug::LogError("Save file refused: " + (raw ? error.Describe() : std::string("unreadable")));
    KeepDamagedFile(path);
    InitializeData();
    return;
  }
  // A list that is empty or has seat 0 switched off resets both kinds of seats to all four taking
  // part, the computer seats included.
  if (parsed.familyNumber.empty() || !parsed.familyNumber[0]) {
    parsed.botsNumber = {true, true, true, true};
    parsed.familyNumber = {true, true, true, true};
  }
  // The match reads four seat flags of each kind; a shorter list from an old file counts the
  // missing seats as taking part rather than reading past its end.
  parsed.botsNumber.resize(4, true);
  // For example, a saved {true, false} becomes {true, false, true, true}.
  parsed.familyNumber.resize(4, true);
  gameData() = std::move(parsed);
  loaded() = true;
}

void SaveLoad::DeleteSaveFile() {
  Files::Remove(DataFile(kSaveFile));
  // Pictures 0 to 3 are removed here; the profile image is not touched. InitializeData then writes
  // a new save file straight away.
  for (int n = 0; n <= 3; ++n) Files::Remove(DataFile(AvatarFile(n).c_str()));
  InitializeData();
}

std::string SaveLoad::AvatarFile(int number) { return "/PlayerAvatar" + std::to_string(number) + ".png"; }

int SaveLoad::MappedSeatIndex(int index) {
  // In Training seat 1 becomes 4 and seat 3 becomes 6; seat 0, and every seat in the other modes,
  // keeps its number.
  return currPlayMode() == PlayMode::Training && index > 0 ? index + 3 : index;
}

Player* SaveLoad::GetPlayer(int index) {
  auto& players = gameData().players;
  // The match seat is tested before mapping. In a four-seat save, Training seat 2 passes this
  // test, maps to 5, and is found once the computer players have been added.
  if (index < 0 || index >= static_cast<int>(players.size())) {
    Debug::Log("Player[" + std::to_string(index) + "] doesn't exist. Total = " + std::to_string(players.size()));
    return nullptr;
  }
  int mapped = MappedSeatIndex(index);
  if (mapped >= static_cast<int>(players.size())) {
    // An older save has only the four people's seats: add the computer players.
    for (auto& bot : ComputerPlayerRecords()) players.push_back(bot);
    Save();
  }
  if (mapped >= static_cast<int>(players.size())) return nullptr;
  // The pointer leads into the record's own list, so it must not be kept while seats are added or
  // another record is loaded.
  return &players[static_cast<size_t>(mapped)];
}

namespace {
std::optional<Sprite> LoadAvatarPicture(const std::string& file, const std::string& name) {
  auto image = Images::LoadPng(file);
  if (!image) return std::nullopt;
  // Pictures of another size are stretched to 512 by 512, whatever their proportions.
  if (image->width != 512 || image->height != 512) *image = Images::ScaleBilinear(*image, 512, 512);
  return Sprite{name, std::make_shared<const Image>(std::move(*image)), Vec2{0.5f, 0.0f}};
}
}  // namespace

std::optional<Sprite> SaveLoad::GetPlayerSprite(int index) {
  int number = 0;
  if (index != 0) {
    Player* record = GetPlayer(index);
    if (!record) return std::nullopt;
    // A spriteIndex of 0 counts as not set, since picture 0 belongs to the user. Training seat 2
    // then falls back to picture 5.
    number = record->spriteIndex != 0 ? record->spriteIndex : MappedSeatIndex(index);
  }
  std::string file = AvatarFile(number);
  return LoadAvatarPicture(DataFile(file.c_str()), file.substr(1));
}

std::optional<Sprite> SaveLoad::GetProfileSprite() {
  return LoadAvatarPicture(DataFile(kProfileImageFile), "ProfileImage");
}

std::optional<std::string> SaveLoad::GetPlayerAvatarByteArray() {
  auto bytes = Files::ReadAll(DataFile(AvatarFile(0).c_str()));
  if (!bytes) return std::nullopt;
  return Files::Base64Encode(*bytes);
}

std::vector<int32_t>& SaveLoad::TotBadgesWon() {
  auto& badges = gameData().totBadgesWon;
  // Fills up a short list so callers can use indexes 0 to 4. They get the record's own list, so a
  // change still needs a Save().
  if (badges.size() < 5) badges.resize(5, 0);
  return badges;
}

bool SaveLoad::HasFriend(const std::string& userID) {
  for (auto& f : gameData().photonFriends)
    if (f.userID == userID) return true;
  return false;
}

void SaveLoad::SwitchPlayers(int x, int y) {
  Player* a = GetPlayer(x);
  Player* b = GetPlayer(y);
  if (!a || !b || a == b) return;
  std::swap(a->playerName, b->playerName);
  std::swap(a->characterColorId, b->characterColorId);
  std::swap(a->partsIds, b->partsIds);
  std::swap(a->playerAvatar, b->playerAvatar);
  std::swap(a->voiceProfile, b->voiceProfile);
  Save();
}

}  // namespace coinpath
