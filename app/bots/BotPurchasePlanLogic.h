// The purchase plan a computer player writes at the start of a Training match. Easy plans nothing;
// medium plans Business and House, and Books on the toss of a coin; hard plans Books, Business,
// House, Car and Mobile. The plan goes to the window's SaveBotPlan, which scores it for its seat.
#pragma once

#include <array>

#include "bots/BotLogic.h"
#include "events/PurchasePlanWindow.h"
#include "match/ContentRecords.h"
#include "match/Enums.h"

namespace coinpath {

class BotPurchasePlanLogic : public BotLogic {
 public:
  using Plan = std::array<PlanItemData, PurchasePlanWindow::kSlots>;

  // Each hands its plan to `window` (a PurchasePlanWindow), waits to the end of the frame and ends.
  Routine PlayEase(Window* window) override;
  Routine PlayMedium(Window* window) override;
  Routine PlayHard(Window* window) override;

  static Plan EasyPlan();
  // `books`: the coin (an even draw from 0 to 99) gave Books its place in the third slot.
  static Plan MediumPlan(bool books);
  static Plan HardPlan();
  // A planned category as a computer player writes it: only the category and the name ("Books_0").
  static PlanItemData Entry(ProductType type);

  void SavePlan(const Plan& plan, PurchasePlanWindow* ppWindow);

 private:
  Routine Hand(Window* window, Plan plan);
};

}  // namespace coinpath
