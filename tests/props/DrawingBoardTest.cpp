#include "props/DrawingBoard.h"

#include "platform/render/TrailRenderer.h"
#include "support/PropPlay.h"

namespace ringland {
namespace {

const Point board("drawing_board/Board");

std::vector<TrailRenderer*> strokes() { return Play::find("drawing_board")->allBelow<TrailRenderer>(); }

TEST(DrawingBoard, CrayonsDrawWithinTheFrameAndTheEraserWipes) {
  PropPlay play("USA", "drawing_board");
  const float camera = Camera::main()->position().x;
  play.drag(board, board.shifted(2, 1));
  EXPECT_TRUE(strokes().empty()) << "no crayon is chosen";

  for (int round = 0; round < 2; ++round) {
    play.tap("RedCrayon");
    play.drag(board.shifted(-3, -1), board.shifted(0, 1));
    play.tap("BlueCrayon");
    play.drag(board, board.shifted(7, 0));

    ASSERT_EQ(strokes().size(), 2U);
    EXPECT_EQ(strokes()[0]->color, Play::get<Crayon>("RedCrayon")->color);
    EXPECT_EQ(strokes()[1]->color, Play::get<Crayon>("BlueCrayon")->color);
    EXPECT_GT(Play::find("BlueCrayon")->position().y, Play::find("RedCrayon")->position().y);
    EXPECT_GT(strokes()[1]->bounds().size().x, 3);
    EXPECT_LT(strokes()[1]->bounds().max.x, Play::find("drawing_board/BottomRight")->position().x + 0.3F);
    EXPECT_EQ(Camera::main()->position().x, camera);

    Play::sounds();
    play.carry("eraser", board);
    EXPECT_TRUE(strokes().empty());
    EXPECT_THAT(Play::sounds(), testing::Contains("boardWipe").Times(1));
    play.glide(0, PropPlay::roadside(0));
    play.up();
    play.wait(2s);
  }
}

TEST(DrawingBoard, TheChalkIsHeardOnlyWhileTheFingerIsDown) {
  PropPlay play("USA", "drawing_board");
  play.tap("RedCrayon");
  for (const Seconds held : {Seconds{0.05F}, Seconds{1}}) {
    play.hold(board, held);
    EXPECT_TRUE(PropPlay::heard(held < 1s ? "chalkStart" : "chalkLoop"));
    play.wait(1s);
    EXPECT_FALSE(PropPlay::sounding("drawing_board/ChalkLoop"));
  }
}

}  // namespace
}  // namespace ringland
