// Designers' content files (content/data/*.json), read once per App into a record and cached.
//   const auto& deck = LoadContent<AllChances>("chance_deck.json");
// A missing or damaged file is logged as an error and gives the record's defaults, so a content
// mistake shows up at once without stopping the game.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/App.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "protocol/JsonRecord.h"

namespace coinpath {

class ContentCache {
 public:
  template <class T>
  const T& Get(const std::string& file) {
    auto it = cache_.find(file);
    if (it != cache_.end()) return *static_cast<const T*>(it->second.get());
    auto record = std::make_shared<T>();
    auto path = App::Current().ContentPath() / "data" / file;
    if (auto text = Files::ReadAll(path)) {
      JsonError e;
      if (!FromJsonText(*text, *record, &e)) Debug::LogError("Content " + file + " refused: " + e.Describe());
    } else {
      Debug::LogError("Content file missing: " + path.string());
    }
    cache_[file] = record;
    return *record;
  }

 private:
  std::map<std::string, std::shared_ptr<void>> cache_;
};

template <class T>
const T& LoadContent(const std::string& file) {
  return App::Current().Service<ContentCache>().Get<T>(file);
}

}  // namespace coinpath
