// Three panels side by side: mean money at the start of each turn (a line per strength), mean
// badges held at the finish, and the five badge scores (bars per strength).
#include "sim/SimChart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace coinpath::sim {

namespace {

// Turns a report into one SVG document, returned as a string. For each panel the chart function
// finds the largest value, lets NiceStep choose a grid step, rounds the axis top up to a multiple
// of it, and draws the frame before the data. The panels write into one shared stream, and SVG
// paints in document order, so later calls lie on top of earlier ones. The index of a group in the
// report's byLevel also picks its colour and its strength name, so these orders must agree.
constexpr std::array<const char*, 3> kColours{"#2FA37A", "#3C8DDB", "#E96434"};  // easy, medium, hard
constexpr std::array<const char*, 5> kBadgeNames{"priorities", "plans", "saving", "giving", "income"};
// Panels start 470 apart (380 plus a gap of 90), at x = 60, 530 and 1000; the gap holds the value
// labels of the next panel.
constexpr double kPanelW = 380, kPanelH = 300, kTop = 70, kLeft = 60;

std::string Num(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", v);
  return buf;
}

// A round step for about `ticks` divisions of [0, max].
double NiceStep(double max, int ticks) {
  // The lower bound keeps log10 away from zero. For max 1234 and 5 ticks raw is 246.8 and p is
  // 100; 100 and 200 are too small, so the step is 250.
  double raw = std::max(1e-9, max / ticks);
  double p = std::pow(10.0, std::floor(std::log10(raw)));
  for (double m : {1.0, 2.0, 2.5, 5.0, 10.0})
    if (raw <= m * p) return m * p;
  // p is the power of ten at or below raw, so the factor 10 normally ends the loop; this covers a
  // rounding error at that edge.
  return 10 * p;
}

// Maps values to drawing coordinates for one plot area. maxY and step must be above zero: Y
// divides by maxY, and the grid loop advances by step. The chart function ensures this by starting
// each maximum above zero.
struct Panel {
  std::ostringstream& o;
  double x0, maxY, step;
  double X(double fraction) const { return x0 + fraction * kPanelW; }
  // SVG's y grows downwards, so 0 lies at 370 and maxY at 70; with maxY 1250, a value of 625 lands
  // at 220.
  double Y(double v) const { return kTop + kPanelH - v / maxY * kPanelH; }

  // The texts go into the markup unescaped, so a title or label must not contain < or &.
  void Frame(const std::string& title, const std::string& yLabel) {
    o << "<text x=\"" << Num(x0) << "\" y=\"" << Num(kTop - 28) << "\" class=\"title\">" << title << "</text>\n";
    o << "<text x=\"" << Num(x0 - 44) << "\" y=\"" << Num(kTop - 8) << "\" class=\"axis\">" << yLabel << "</text>\n";
    // The small tolerance keeps the top grid line when repeated adding of step ends a hair above
    // maxY.
    for (double v = 0; v <= maxY + 1e-9; v += step) {
      o << "<line x1=\"" << Num(x0) << "\" x2=\"" << Num(x0 + kPanelW) << "\" y1=\"" << Num(Y(v)) << "\" y2=\""
        << Num(Y(v)) << "\" class=\"grid\"/>\n";
      o << "<text x=\"" << Num(x0 - 6) << "\" y=\"" << Num(Y(v) + 4) << "\" class=\"axis\" text-anchor=\"end\">"
        << Num(v) << "</text>\n";
    }
    o << "<line x1=\"" << Num(x0) << "\" x2=\"" << Num(x0) << "\" y1=\"" << Num(kTop) << "\" y2=\"" << Num(kTop + kPanelH)
      << "\" class=\"frame\"/>\n";
    o << "<line x1=\"" << Num(x0) << "\" x2=\"" << Num(x0 + kPanelW) << "\" y1=\"" << Num(kTop + kPanelH) << "\" y2=\""
      << Num(kTop + kPanelH) << "\" class=\"frame\"/>\n";
  }
  // The bar hangs from Y(v) down to the baseline, so v has to lie between 0 and maxY; 0 gives a
  // bar of no height.
  void Bar(double left, double width, double v, const char* colour, bool label) {
    o << "<rect x=\"" << Num(left) << "\" y=\"" << Num(Y(v)) << "\" width=\"" << Num(width) << "\" height=\""
      << Num(kTop + kPanelH - Y(v)) << "\" fill=\"" << colour << "\"/>\n";
    if (label)
      o << "<text x=\"" << Num(left + width / 2) << "\" y=\"" << Num(Y(v) - 5) << "\" class=\"axis\" text-anchor=\"middle\">"
        << Num(v) << "</text>\n";
  }
  void XLabel(double x, const std::string& text) {
    o << "<text x=\"" << Num(x) << "\" y=\"" << Num(kTop + kPanelH + 18) << "\" class=\"axis\" text-anchor=\"middle\">"
      << text << "</text>\n";
  }
};

}  // namespace

std::string MoneyAndBadgesChart(const Report& report) {
  std::ostringstream o;
  const double width = kLeft + 3 * (kPanelW + 90), height = kTop + kPanelH + 80;
  o << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << Num(width) << "\" height=\"" << Num(height)
    << "\" viewBox=\"0 0 " << Num(width) << " " << Num(height) << "\" font-family=\"sans-serif\">\n";
  o << "<style>.title{font-size:15px;font-weight:bold;fill:#333}.axis{font-size:11px;fill:#555}"
       ".grid{stroke:#e4e4e4}.frame{stroke:#888}.legend{font-size:12px;fill:#333}</style>\n";
  o << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";

  // Money over the turns: only turns that at least a fifth of the strength's seats reached.
  int lastTurn = 1;
  double maxMoney = 1;
  for (const Group& g : report.byLevel)
    for (size_t t = 0; t < g.moneyAtTurnSum.size(); ++t)
      if (g.moneyAtTurnCount[t] * 5 >= g.seats && g.seats) {
        lastTurn = std::max(lastTurn, static_cast<int>(t) + 1);
        maxMoney = std::max(maxMoney, g.moneyAtTurnSum[t] / g.moneyAtTurnCount[t]);
      }
  double step = NiceStep(maxMoney, 5);
  // A largest mean of 1234 with step 250 gives an axis up to 1250, so the highest point stays
  // inside the frame.
  Panel money{o, kLeft, std::ceil(maxMoney / step) * step, step};
  money.Frame("Money (wallet + savings) at the start of a turn", "money");
  for (size_t l = 0; l < report.byLevel.size(); ++l) {
    const Group& g = report.byLevel[l];
    std::string points;
    for (size_t t = 0; t < g.moneyAtTurnSum.size() && static_cast<int>(t) < lastTurn; ++t) {
      // The line ends at the first turn too few seats reached, so it can be shorter than the axis,
      // which runs to the longest strength's last turn.
      if (g.moneyAtTurnCount[t] * 5 < g.seats) break;
      // Turn indexes spread over the full width: with lastTurn 41, index 20 falls in the middle,
      // at x = 250. A single turn sits at the left edge, avoiding a division by zero.
      double x = money.X(lastTurn > 1 ? static_cast<double>(t) / (lastTurn - 1) : 0);
      points += Num(x) + "," + Num(money.Y(g.moneyAtTurnSum[t] / g.moneyAtTurnCount[t])) + " ";
    }
    if (!points.empty())
      o << "<polyline points=\"" << points << "\" fill=\"none\" stroke=\"" << kColours[l] << "\" stroke-width=\"2\"/>\n";
  }
  // Turn labels need whole steps: 15 turns give 2.5, cut to 2. For 2 turns the step 0.5 would
  // become 0 and the label loop would never advance, hence the minimum of 1.
  int turnStep = std::max(1, static_cast<int>(NiceStep(lastTurn, 6)));
  // Takes turns counted from 1, while the line above counts from 0; the t - 1 puts label and point
  // at the same x.
  auto turnX = [&](int t) { return money.X(lastTurn > 1 ? static_cast<double>(t - 1) / (lastTurn - 1) : 0); };
  money.XLabel(turnX(1), "1");
  // Turn 1 already has its label, so the check matters when turnStep is 1. With a step of 10 the
  // labels read 1, 10, 20 and so on.
  for (int t = turnStep; t <= lastTurn; t += turnStep)
    if (t > 1) money.XLabel(turnX(t), std::to_string(t));
  o << "<text x=\"" << Num(money.X(0.5)) << "\" y=\"" << Num(kTop + kPanelH + 36)
    << "\" class=\"axis\" text-anchor=\"middle\">turn of the seat</text>\n";

  // Badges held at the finish.
  double maxBadges = 0.5;
  for (const Group& g : report.byLevel) maxBadges = std::max(maxBadges, g.Mean(g.badgesSum));
  step = NiceStep(maxBadges, 5);
  Panel badges{o, kLeft + kPanelW + 90, std::ceil(maxBadges / step) * step, step};
  badges.Frame("Badges held at the finish", "badges");
  for (size_t l = 0; l < report.byLevel.size(); ++l) {
    const Group& g = report.byLevel[l];
    double slot = kPanelW / 3;
    // The bar fills the middle 60% of its third of the panel, which centres it over the label at
    // half the slot.
    badges.Bar(badges.X(0) + slot * static_cast<double>(l) + slot * 0.2, slot * 0.6, g.Mean(g.badgesSum), kColours[l], true);
    badges.XLabel(badges.X(0) + slot * (static_cast<double>(l) + 0.5),
                  std::string(ToString(static_cast<BotLevel>(l))) + " (win " +
                      Num(g.seats ? 100.0 * g.wins / g.seats : 0) + "%)");
  }

  // The five badge scores.
  double maxScore = 10;
  for (const Group& g : report.byLevel)
    for (double v : g.badgeScoreSum) maxScore = std::max(maxScore, g.Mean(v));
  step = NiceStep(maxScore, 5);
  Panel scores{o, kLeft + 2 * (kPanelW + 90), std::ceil(maxScore / step) * step, step};
  scores.Frame("Badge scores at the finish (award at 50)", "score");
  for (size_t k = 0; k < kBadgeNames.size(); ++k) {
    double slot = kPanelW / 5;
    for (size_t l = 0; l < report.byLevel.size(); ++l) {
      const Group& g = report.byLevel[l];
      // Three touching bars of a quarter slot each run from 0.12 to 0.87 of the slot, leaving a
      // gap between badges. They carry no numbers, since each is only 19 wide.
      scores.Bar(scores.X(0) + slot * static_cast<double>(k) + slot * (0.12 + 0.25 * static_cast<double>(l)), slot * 0.25,
                 g.Mean(g.badgeScoreSum[k]), kColours[l], false);
    }
    scores.XLabel(scores.X(0) + slot * (static_cast<double>(k) + 0.5), kBadgeNames[k]);
  }
  // Below 50 the line could fall outside the panel: a largest score of 32 gives an axis up to 40,
  // where 50 would be drawn at y = -5, above the picture.
  if (maxScore >= 50)
    o << "<line x1=\"" << Num(scores.X(0)) << "\" x2=\"" << Num(scores.X(1)) << "\" y1=\"" << Num(scores.Y(50))
      << "\" y2=\"" << Num(scores.Y(50)) << "\" stroke=\"#999\" stroke-dasharray=\"4 3\"/>\n";

  // Legend and caption.
  for (size_t l = 0; l < kColours.size(); ++l) {
    // Entries start at 60, 180 and 300, which leaves room for the caption at 440 on the same
    // baseline.
    double x = kLeft + 120 * static_cast<double>(l);
    o << "<rect x=\"" << Num(x) << "\" y=\"" << Num(height - 26) << "\" width=\"14\" height=\"14\" fill=\"" << kColours[l]
      << "\"/>\n<text x=\"" << Num(x + 20) << "\" y=\"" << Num(height - 14) << "\" class=\"legend\">"
      << ToString(static_cast<BotLevel>(l)) << "</text>\n";
  }
  o << "<text x=\"" << Num(kLeft + 380) << "\" y=\"" << Num(height - 14) << "\" class=\"legend\">" << report.finished
    << " finished Training matches, seed " << report.seed << "; every seat counted by the strength it played</text>\n";
  o << "</svg>\n";
  return o.str();
}

}  // namespace coinpath::sim
