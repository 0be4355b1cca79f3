// The store under the routes: numbered migrations bring any older file up to date and keep its
// data, a file from a newer service is refused, and the string tables are read strictly.
#include <gtest/gtest.h>

#include <fstream>

#include "Database.h"
#include "Schema.h"
#include "Store.h"
#include "StringTables.h"
#include "server/WebServerProcess.h"

namespace coinpath::web {
namespace {

// Opens database files of different ages through Store and checks the schema version, rows and
// error text, then takes a folder of JSON string tables through reading, seeding and importing.
// Older and newer files are prepared with the lower-level Database in an inner scope, so that
// handle is gone before Store opens the same path. Each test declares its Folder first, so the
// folder is removed last, after the store in it is destroyed.
struct Folder {
  std::filesystem::path path = test::NewTempFolder("store");
  ~Folder() {
    // With an error_code a failed removal is ignored; an exception leaving the destructor would
    // end the whole test program.
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

TEST(Store, ANewFileGetsTheWholeSchemaWithForeignKeysOn) {
  Folder f;
  std::string error;
  auto store = Store::Open(f.path / "a.db", &error);
  ASSERT_TRUE(store) << error;
  // Compared with the last migration instead of a fixed number, so adding a step needs no change
  // here.
  EXPECT_EQ(store->SchemaVersion(), SchemaMigrations().back().version);
  EXPECT_EQ(store->CountRows("users"), 0);
  // -1 tells an unknown table from an empty one, which gives 0.
  EXPECT_EQ(store->CountRows("no_such_table"), -1);
  EXPECT_EQ(store->CountRows("users; DROP TABLE users"), -1);
}

TEST(Store, AnOlderFileIsMigratedAndKeepsItsData) {
  Folder f;
  const auto file = f.path / "old.db";
  {
    std::string error;
    auto db = Database::Open(file, &error);
    ASSERT_TRUE(db) << error;
    // Only the first migration, which leaves the file at version 1. The insert below may therefore
    // name only columns that exist after that step.
    std::vector<Migration> first(SchemaMigrations().begin(), SchemaMigrations().begin() + 1);
    ASSERT_TRUE(db->Migrate(first, &error)) << error;
    db->Prepared("INSERT INTO users (email, email_key, name, password_hash, playfab_id, language, version, created_at) "
                 "VALUES ('a@b.co', 'a@b.co', 'A', 'h', 'p', 'en', 'v3.0', 1)")
        .Run();
    EXPECT_EQ(db->SchemaVersion(), 1);
  }
  std::string error;
  auto store = Store::Open(file, &error);
  ASSERT_TRUE(store) << error;
  EXPECT_EQ(store->SchemaVersion(), SchemaMigrations().back().version);
  EXPECT_EQ(store->CountRows("users"), 1);
  EXPECT_EQ(store->CountRows("outbox"), 0);  // added by a later step
  // The row's email_key is in small letters, so finding it with capitals shows that the lookup
  // folds case.
  auto login = store->FindLogin("A@B.CO");
  ASSERT_TRUE(login);
  EXPECT_EQ(login->name, "A");
}

TEST(Store, AFileFromANewerServiceIsRefusedAndLeftAsItIs) {
  Folder f;
  const auto file = f.path / "new.db";
  {
    std::string error;
    auto db = Database::Open(file, &error);
    db->Exec("PRAGMA user_version = 99");
  }
  std::string error;
  EXPECT_FALSE(Store::Open(file, &error));
  EXPECT_NE(error.find("newer than this service knows"), std::string::npos);
  // Database::Open does not migrate, so it can show that the refused file still has its version.
  auto db = Database::Open(file, &error);
  EXPECT_EQ(db->SchemaVersion(), 99);
}

TEST(Store, StringTablesAreReadWholeOrRefusedWithTheReason) {
  Folder f;
  // The temporary stream closes at the end of the statement, so the file is complete before it is
  // read; writing the same name again replaces the content.
  auto write = [&](const std::string& name, const std::string& text) { std::ofstream(f.path / name) << text; };
  write("Text_Localization_english.json",
        R"({"Status":true,"code":200,"Errors":[],"Message":"","Result":[{"key":"wallet","value":"Wallet"}]})");
  write("Text_Localization_arabic.json", R"([{"key":"wallet","value":"المحفظة"},{"key":"buy","value":"شراء"}])");
  write("Text_Localization_twice.json", R"([{"key":"a","value":"1"},{"key":"a","value":"2"}])");
  write("Text_Localization_Bad Name.json", "[]");
  write("Text_Localization_broken.json", "{");
  std::vector<std::string> problems;
  auto tables = ReadStringTables(f.path, &problems);
  ASSERT_EQ(tables.size(), 2u);
  EXPECT_EQ(tables[0].key, "arabic");
  // The file holds no display name; the reader supplies it for the key "arabic".
  EXPECT_EQ(tables[0].language, "العربية");
  EXPECT_EQ(tables[0].items.size(), 2u);
  EXPECT_EQ(tables[1].key, "english");
  ASSERT_EQ(problems.size(), 3u);
  std::string all;
  for (auto& p : problems) all += p + "\n";
  EXPECT_NE(all.find("'a' appears twice"), std::string::npos) << all;
  EXPECT_NE(all.find("not valid JSON"), std::string::npos) << all;
  EXPECT_NE(all.find("not a language code"), std::string::npos) << all;

  std::string error;
  auto store = Store::Open(f.path / "s.db", &error);
  SeedStringTables(*store, f.path);
  EXPECT_EQ(store->Languages().size(), 2u);
  // Seeding happens once; an import replaces a table.
  write("Text_Localization_english.json", R"([{"key":"wallet","value":"Purse"}])");
  SeedStringTables(*store, f.path);
  // The file already says "Purse", but the second seeding left the stored table alone.
  EXPECT_EQ((*store->Strings("english"))[0].value, "Wallet");
  ImportStringTables(*store, f.path, nullptr);
  EXPECT_EQ((*store->Strings("english"))[0].value, "Purse");
  EXPECT_FALSE(store->Strings("klingon"));
}

}  // namespace
}  // namespace coinpath::web
