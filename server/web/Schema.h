// The web service's schema, as numbered migrations applied in order to every database file.
#pragma once

#include <vector>

#include "Database.h"

namespace coinpath::web {

const std::vector<Migration>& SchemaMigrations();

}  // namespace coinpath::web
