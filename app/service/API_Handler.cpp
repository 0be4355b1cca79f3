// Web-service client.
#include "service/API_Handler.h"

namespace coinpath {

std::string API_Handler::CellName(CellType cellType) {
  switch (cellType) {
    case CellType::Buy: return "Buy";
    case CellType::Cell150: return "+150";
    case CellType::Cell200: return "+200";
    case CellType::Charity: return "Charity Work";
    case CellType::Challenge: return "Challenge";
    case CellType::Chance: return "Luck";
    case CellType::BillsProfits: return "Bills and Profits";
    case CellType::Bridge: return "Switch";
    case CellType::Finish: return "Finish";
    case CellType::None: break;
  }
  return "";
}

}  // namespace coinpath
