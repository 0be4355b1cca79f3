// Designers' content files (content/data/*.json), read once per App into a record and cached.
//   const auto& deck = LoadContent<AllChances>("chance_deck.json");
// A missing or damaged file is logged as an error and gives the record's defaults, so a content
// mistake shows up at once without stopping the game.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "platform/App.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "protocol/JsonRecord.h"

namespace coinpath {

// What a content file's text gives when parsed, shared by every App of the process and used again
// while the file holds the same bytes. Each use still reads the file, so an edited file is parsed
// again at once; only the parsing of unchanged bytes is saved.
template <class Parsed>
class ParsedContent {
 public:
  using Parse = std::function<Parsed(const std::string& text)>;
  std::shared_ptr<const Parsed> Get(const std::filesystem::path& path, const std::string& text, const Parse& parse) {
    std::lock_guard lock(mutex_);
    Entry& e = byPath_[path.string()];
    if (!e.parsed || e.text != text) {
      e.parsed = std::make_shared<const Parsed>(parse(text));
      e.text = text;
    }
    return e.parsed;
  }

 private:
  struct Entry {
    std::string text;
    std::shared_ptr<const Parsed> parsed;
  };
  std::mutex mutex_;
  std::map<std::string, Entry> byPath_;
};

class ContentCache {
 public:
  template <class T>
  const T& Get(const std::string& file) {
    auto it = cache_.find(file);
    if (it != cache_.end()) return *static_cast<const T*>(it->second.get());
    std::shared_ptr<const T> record;
    auto path = App::Current().ContentPath() / "data" / file;
    if (auto text = Files::ReadAll(path)) {
      static ParsedContent<Read<T>> parsed;
      auto read = parsed.Get(path, *text, [](const std::string& t) {
        Read<T> r;
        JsonError e;
        r.refused = !FromJsonText(t, r.record, &e);
        if (r.refused) r.refusal = e.Describe();
        return r;
      });
      if (read->refused) Debug::LogError("Content " + file + " refused: " + read->refusal);
      record = std::shared_ptr<const T>(read, &read->record);
    } else {
      Debug::LogError("Content file missing: " + path.string());
      record = std::make_shared<const T>();
    }
    cache_[file] = record;
    return *record;
  }

 private:
  // A record as read from its file, and whether and why the file was refused.
  template <class T>
  struct Read {
    T record;
    bool refused = false;
    std::string refusal;
  };
  std::map<std::string, std::shared_ptr<const void>> cache_;
};

template <class T>
const T& LoadContent(const std::string& file) {
  return App::Current().Service<ContentCache>().Get<T>(file);
}

}  // namespace coinpath
