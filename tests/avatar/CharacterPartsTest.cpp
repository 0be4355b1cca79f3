// The character parts: the catalogue, drawing and colour, swiping to another part with its slide,
// random parts, storing into the seat record, and the customisation hints.
#include <gtest/gtest.h>

#include "AvatarFixture.h"
#include "avatar/CustomizeTutorial.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/ui/Board.h"

namespace coinpath::test {
namespace {

// The counts are lower bounds here, but the next test asks for index 13 of kind 0 and index 34 of
// kind 1 and expects none, so adding a body or an eyes part means changing that test too.
TEST_F(AvatarTest, TheCatalogueHasEveryPartTheSeatRecordsCanNameAndTheFourColours) {
  EXPECT_GE(catalogue->GetSpriteArrayLength(0), 13);
  EXPECT_GE(catalogue->GetSpriteArrayLength(1), 34);
  EXPECT_GE(catalogue->GetSpriteArrayLength(2), 29);
  // A catalogue entry whose name is not registered with the sprites fails here, and the message
  // gives the name.
  for (int kind = 0; kind < 3; ++kind)
    for (const Sprite& s : *catalogue->GetSpriteList(kind)) EXPECT_TRUE(ui::Sprites().Exists(s.name)) << s.name;
  const auto& colours = BodyPartsContainer::GetColors();
  const int rgb[4][3] = {{233, 100, 52}, {158, 147, 198}, {249, 209, 98}, {76, 145, 90}};
  for (int i = 0; i < 4; ++i) {
    // Colours are held as fractions of 255, so the first red, 233, must come back as about 0.914.
    EXPECT_TRUE(SameRgb(colours[static_cast<size_t>(i)], {rgb[i][0] / 255.0f, rgb[i][1] / 255.0f, rgb[i][2] / 255.0f, 1}));
    EXPECT_EQ(colours[static_cast<size_t>(i)].a, 1);
  }
}

TEST_F(AvatarTest, LookingUpAMissingPartGivesNoneAndSaysWhichWasAskedFor) {
  struct Case {
    int kind, index;
    const char* log;
  };
  // One case each for an index just past the end, for an index below zero and for a kind beyond 0
  // to 2. The log texts are matched word for word, so rewording a message in the catalogue breaks
  // this table.
  const Case cases[] = {{0, 13, "This body part doesn't exist, index= 13"},
                        {1, 34, "This eyes part doesn't exist, index= 34"},
                        {2, -1, "This mouth part doesn't exist, index= -1"},
                        {3, 0, "BodyPartID(3) doesn't exist"}};
  for (const Case& c : cases) {
    EXPECT_FALSE(catalogue->GetSprite(c.kind, c.index)) << c.log;
    EXPECT_TRUE(app_->Log().Contains(c.log)) << c.log;
  }
  // Asking for the length of an unknown kind gives 0, so a loop over it simply does nothing, and
  // the request is logged.
  EXPECT_EQ(catalogue->GetSpriteArrayLength(7), 0);
  EXPECT_TRUE(app_->Log().Contains("Array[7] doesn't exist"));
  // The number in a sprite's name is its index with two digits. Stored part numbers are indexes,
  // so reordering the catalogue would change what saved characters look like.
  EXPECT_EQ(catalogue->GetSprite(1, 4).name, "eyes_04");
}

TEST_F(AvatarTest, OnlyTheBodyTakesTheColourEyesAndMouthStayUntinted) {
  const auto& colours = BodyPartsContainer::GetColors();
  character->SetCharacter({3, 7, 9}, 2);
  EXPECT_TRUE(SameRgb(ImageColour(0), colours[2]));
  EXPECT_TRUE(SameRgb(ImageColour(1), {1, 1, 1, 1}));
  EXPECT_TRUE(SameRgb(ImageColour(2), {1, 1, 1, 1}));
  // The colour is given to all three parts on purpose: the eyes and mouth must ignore the tint
  // themselves, and callers may loop over the parts without sorting out the body.
  for (CharacterPartSet* part : character->Parts()) part->ChangeColor(3);
  EXPECT_TRUE(SameRgb(ImageColour(0), colours[3]));
  EXPECT_TRUE(SameRgb(ImageColour(1), {1, 1, 1, 1}));
  EXPECT_TRUE(SameRgb(ImageColour(2), {1, 1, 1, 1}));
  // A colour change must leave the chosen sprites alone, so these are still the indexes 3, 7 and 9
  // set at the start.
  EXPECT_EQ(Part(0)->image->sprite.name, "body_03");
  EXPECT_EQ(Part(1)->image->sprite.name, "eyes_07");
  EXPECT_EQ(Part(2)->image->sprite.name, "mouth_09");

  // The same on the board.
  Node* board = app_->SceneRoot()->AddChild("Board");
  // A board character draws through sr where the screen one draws through image, so the tint rule
  // is checked again on that path.
  CharacterSet* standing = MakeBoardCharacter(board, "Standing", 1.2f, 10);
  standing->SetCharacter({1, 2, 3}, 0);
  EXPECT_TRUE(SameRgb(standing->body->sr->color, colours[0]));
  EXPECT_TRUE(SameRgb(standing->eyes->sr->color, {1, 1, 1, 1}));
  EXPECT_TRUE(SameRgb(standing->mouth->sr->color, {1, 1, 1, 1}));

  // A damaged record's colour is drawn as colour 0, and a missing part is not drawn at all.
  character->SetCharacter({99, 1, 1}, 9);
  EXPECT_FALSE(Part(0)->image->enabled());
  EXPECT_TRUE(SameRgb(ImageColour(0), colours[0]));
}

TEST_F(AvatarTest, SwipesChangeThePartWrappingAtBothEndsAndShortOnesSnapBack) {
  struct Case {
    int kind, start;
    float dx;
    int expected;
  };
  // The last indexes are read from the catalogue, so the wrapping cases stay right when its size
  // changes.
  const int bodies = catalogue->GetSpriteArrayLength(0), eyes = catalogue->GetSpriteArrayLength(1);
  // A negative dx moves to the next index and a positive one to the index before. The pair of -201
  // and -199 puts the limit at about 200: from body 5 the first gives 6 and the second leaves 5.
  const Case cases[] = {
      {0, bodies - 1, -300, 0},   // left from the last body: body 0
      {0, 0, 300, bodies - 1},    // right from body 0: the last body
      {0, 5, -201, 6},            // just beyond the range
      {0, 5, -199, 5},            // just short of it
      {0, 5, 150, 5},             // short to the right
      {1, eyes - 1, -260, 0},     // the eyes wrap too
      {2, 4, 240, 3},             // the mouth goes back one
  };
  for (const Case& c : cases) {
    // Only the swiped part gets the starting index. The others begin at 0, which lets the loop at
    // the end notice a swipe that reached the wrong part.
    character->SetCharacter({c.kind == 0 ? c.start : 0, c.kind == 1 ? c.start : 0, c.kind == 2 ? c.start : 0}, 1);
    Vec2 from = PointOn(c.kind);
    input().Drag(from, {from.x + c.dx, from.y}, 12);
    // Long enough for the quarter-second slide to end. Before that, canChange is still false and
    // the offset is not yet back at 0.
    app_->RunFor(0.4);
    CharacterPartSet* part = Part(c.kind);
    EXPECT_EQ(part->partId, c.expected) << c.kind << " from " << c.start << " by " << c.dx;
    EXPECT_TRUE(part->canChange);
    EXPECT_EQ(part->Offset(), 0);
    EXPECT_EQ(part->Opacity(), 1);
    EXPECT_EQ(part->node()->transform.rect.anchoredPosition, part->origPosition);
    for (int other = 0; other < 3; ++other) {
      if (other != c.kind) {
        EXPECT_EQ(Part(other)->partId, 0) << "only the touched part changes";
      }
    }
  }
}

TEST_F(AvatarTest, ADraggedPartFollowsTheFingerAndFadesWithTheDistance) {
  character->SetCharacter({2, 2, 2}, 3);
  Vec2 from = PointOn(0);
  auto& in = input();
  in.PointerDown(from);
  in.PointerMove({from.x + 20, from.y});
  // The expected offset is the pointer's x less 960, here 100. The opacity falls evenly over 200
  // units, so 100 gives 1 - 100/200 = 0.5.
  in.PointerMove({960 + 100, from.y + 40});  // the finger's height does not matter
  CharacterPartSet* body = Part(0);
  EXPECT_TRUE(body->IsDragging());
  EXPECT_NEAR(body->Offset(), 100, 0.01);
  EXPECT_NEAR(body->node()->transform.rect.anchoredPosition.y, body->origPosition.y, 1e-4);
  EXPECT_NEAR(body->Opacity(), 0.5f, 1e-4);
  EXPECT_TRUE(SameRgb(ImageColour(0), BodyPartsContainer::GetColors()[3]));  // it keeps its colour
  // At 400 from the middle the same sum would give 1 - 400/200 = -1, so this reaches the lower
  // limit of 0.1.
  in.PointerMove({960 - 400, from.y});
  EXPECT_NEAR(body->Opacity(), 0.1f, 1e-4);  // never fainter than a tenth
  // The place where the finger lifts decides, not the furthest point reached. The drag went far to
  // the left but ends 50 from where it began, which is short of the range, so the part stays 2 and
  // is back in place at once, without a slide.
  in.PointerUp({from.x + 50, from.y});
  EXPECT_EQ(body->partId, 2);
  EXPECT_EQ(body->Offset(), 0);
  EXPECT_EQ(body->Opacity(), 1);
}

TEST_F(AvatarTest, TheNewPartSlidesInOverAQuarterSecondAndIgnoresSwipesMeanwhile) {
  character->SetCharacter({4, 0, 0}, 0);
  CharacterPartSet* body = Part(0);
  Vec2 from = PointOn(0);
  // The part number changes as soon as the finger lifts, and canChange stays false until the
  // picture has arrived. Code that reads partId during a slide therefore already sees the new
  // part.
  input().Drag(from, {from.x - 260, from.y}, 10);
  EXPECT_EQ(body->partId, 5);
  EXPECT_FALSE(body->canChange);
  EXPECT_NEAR(body->Offset(), 200, 1e-3);  // comes in from the right, unseen
  EXPECT_NEAR(body->Opacity(), 0, 1e-3);
  app_->RunFor(0.125);
  // Halfway through the quarter second the part should be near 100. The wide band leaves room for
  // frame steps, while the opacity is checked exactly against the offset: at 100 it would be 0.5.
  EXPECT_GT(body->Offset(), 60);
  EXPECT_LT(body->Offset(), 140);
  EXPECT_NEAR(body->Opacity(), (200 - body->Offset()) / 200, 1e-4);
  // Had either of these swipes been taken or kept for later, the part would end up beyond 5.
  input().Drag(from, {from.x - 260, from.y}, 10);  // ignored while it slides
  input().Drag(from, {from.x - 260, from.y}, 10);
  // Together with the 0.125 before, this makes 0.265 seconds, just past the end of the slide.
  app_->RunFor(0.14);
  EXPECT_TRUE(body->canChange);
  EXPECT_EQ(body->partId, 5);
  EXPECT_EQ(body->Offset(), 0);

  // A part picked by number also slides in from the right.
  body->ChangePart(9);
  EXPECT_NEAR(body->Offset(), 200, 1e-3);
  app_->RunFor(0.3);
  EXPECT_EQ(body->partId, 9);
  EXPECT_EQ(body->Offset(), 0);

  // Parts that are not customisable, or switched off for swiping, do not react.
  body->swipeble = false;
  input().Drag(from, {from.x - 260, from.y}, 10);
  app_->RunFor(0.3);
  EXPECT_EQ(body->partId, 9);
}

TEST_F(AvatarTest, RandomPartsComeFromTheSeededSourceAndTheBodyAlsoTakesARandomColour) {
  // Each roll starts its own app from the given seed and sets the same parts and colour before
  // drawing, so two rolls with one seed must end alike in all four values.
  auto roll = [](uint64_t seed) {
    TestApp t(seed);
    auto scope = t.Enter();
    ui::Screen() = {1920, 1080};
    SaveLoad::Load();
    Node* canvas = ui::MakeCanvas(t->SceneRoot(), "Canvas");
    CharacterSet* c = MakeScreenCharacter(canvas, "C", 600);
    c->SetCharacter({0, 0, 0}, 0);
    std::array<int, 4> out{};
    for (int round = 0; round < 3; ++round) {
      for (CharacterPartSet* p : c->Parts()) p->RandomizePart();
      // Each round has to wait for its slides to end, because a random change during a slide is
      // ignored and the later rounds would then do nothing.
      t->RunFor(0.3);
    }
    for (int k = 0; k < 3; ++k) out[static_cast<size_t>(k)] = c->Parts()[static_cast<size_t>(k)]->partId;
    out[3] = c->body->colorID;
    return out;
  };
  auto a = roll(3), b = roll(3);
  EXPECT_EQ(a, b);
  // The source must stay inside the valid indexes: colours run from 0 to 3, bodies to 12, eyes to
  // 33 and mouths to 28.
  EXPECT_GE(a[3], 0);
  EXPECT_LT(a[3], 4);
  EXPECT_LT(a[0], 13);
  EXPECT_LT(a[1], 34);
  EXPECT_LT(a[2], 29);
  // While a slide runs a random change is ignored.
  character->SetCharacter({0, 0, 0}, 0);
  Part(0)->ChangePart(3);
  Part(0)->RandomizePart();
  app_->RunFor(0.3);
  EXPECT_EQ(Part(0)->partId, 3);
}

TEST_F(AvatarTest, StoringWritesThePartAndTheBodysColourIntoTheSeatRecord) {
  CharacterSet* seat2 = MakeScreenCharacter(canvas, "Seat2", 300, {500, 0});
  seat2->SetCharacter(2);  // active: waits for the record, which is loaded
  // An active character does not draw its record inside SetCharacter but on a later frame, so the
  // parts are compared only after stepping.
  app_->Step();
  app_->Step();
  const Player& before = *SaveLoad::GetPlayer(2);
  EXPECT_EQ(seat2->body->partId, before.partsIds[0]);
  EXPECT_EQ(seat2->eyes->partId, before.partsIds[1]);
  EXPECT_EQ(seat2->body->colorID, before.characterColorId);
  seat2->body->SetupPart(7, 1);
  seat2->eyes->SetupPart(30, 3);  // the eyes never store a colour
  seat2->mouth->SetupPart(11, 0);
  for (CharacterPartSet* p : seat2->Parts()) p->SavePart();
  // The record in memory is replaced before loading, so the values checked below have to come back
  // through Load. This shows that SavePart stores them and does not merely change the live record.
  SaveLoad::gameData() = SaveLoad::NewRecordWithoutDraws();
  SaveLoad::Load();
  // The player is fetched again after the reload and the earlier reference is left alone, since
  // the game data it was taken from has been replaced.
  const Player& after = *SaveLoad::GetPlayer(2);
  EXPECT_EQ(after.partsIds[0], 7);
  EXPECT_EQ(after.partsIds[1], 30);
  EXPECT_EQ(after.partsIds[2], 11);
  EXPECT_EQ(after.characterColorId, 1);
  // ResetColor goes back to the stored colour.
  seat2->body->ChangeColor(3);
  seat2->body->ResetColor();
  EXPECT_EQ(seat2->body->colorID, 1);
}

TEST_F(AvatarTest, AShownViewWaitsForTheSaveRecordAHiddenOneDrawsAtOnce) {
  SaveLoad::loaded() = false;
  // The record already holds the wanted parts, so only the loaded flag keeps the shown character
  // from drawing them.
  SaveLoad::GetPlayer(3)->partsIds = {8, 9, 10};
  CharacterSet* shown = MakeScreenCharacter(canvas, "Shown", 200, {-600, 0});
  Node* hiddenHolder = ui::MakeRect(canvas, "Hidden", {200, 200});
  hiddenHolder->SetActive(false);
  CharacterSet* hidden = MakeScreenCharacter(hiddenHolder, "Character", 200);
  shown->SetCharacter(3);
  hidden->SetCharacter(3);
  // Checked before any frame has run: under an inactive holder the parts are set within
  // SetCharacter itself, whatever the loaded flag says.
  EXPECT_EQ(hidden->body->partId, 8);
  app_->RunFor(0.2);
  EXPECT_EQ(shown->body->partId, 0);  // still waiting
  SaveLoad::loaded() = true;
  app_->Step();
  app_->Step();
  EXPECT_EQ(shown->body->partId, 8);
  EXPECT_EQ(shown->eyes->partId, 9);
  EXPECT_EQ(shown->mouth->partId, 10);
}

TEST_F(AvatarTest, DraggingHidesTheSwipeHintAndPickingAColourSwapsToItOnce) {
  auto* tutorial = canvas->AddComponent<CustomizeTutorial>();
  Node* swipe = ui::MakeRect(canvas, "SwipeHint", {100, 100});
  Node* colour = ui::MakeRect(canvas, "ColourHint", {100, 100});
  // Hidden at first, so that finding it active further down proves that ChangeColor showed it.
  swipe->SetActive(false);
  tutorial->swipeTut = swipe;
  tutorial->colorTut = colour;
  for (CharacterPartSet* p : character->Parts()) p->tutorial = tutorial;
  character->SetCharacter({0, 0, 0}, 0);
  Part(0)->ChangeColor(2);
  EXPECT_FALSE(colour->ActiveSelf());
  EXPECT_TRUE(swipe->ActiveSelf());
  // A drag of 40 is far too short to change the part, yet it is enough to put the hint away.
  input().Drag(PointOn(1), {PointOn(1).x + 40, PointOn(1).y}, 6);
  EXPECT_FALSE(swipe->ActiveSelf());
  Part(0)->ChangeColor(1);  // the swipe hint shows only once
  EXPECT_FALSE(swipe->ActiveSelf());
  tutorial->ShowColorTutorial(true);
  EXPECT_TRUE(colour->ActiveSelf());  // the first time it is asked for
  // Hiding the hint does not make it new again: the first showing is remembered, so the next
  // request has no effect.
  tutorial->ShowColorTutorial(false);
  tutorial->ShowColorTutorial(true);
  EXPECT_FALSE(colour->ActiveSelf());  // and never again
}

}  // namespace
}  // namespace coinpath::test
