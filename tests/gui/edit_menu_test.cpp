// The Edit menu in the real window: Undo and Redo take back and make again the grid's edits, a
// typed comment and a deleted sample, and the pages show what the document holds afterwards.

#include <QAbstractItemModel>
#include <QAction>
#include <QTreeView>

#include "entry/navigate_panel.h"
#include "tests/gui/grid_window.h"

namespace {

using kolv::TesterType;

class EditMenuTest : public GridWindowTest {
  protected:
    QAction* action(const char* name) { return find<QAction>(name); }
    void undo() { action("mnuUndo")->trigger(); }
    void redo() { action("mnuRedo")->trigger(); }
    QString sampleName() { return find<QLabel>("lbSampName")->text(); }
    QTreeView* list() { return find<QTreeView>("lsvBR"); }
    QString rowName(int row) {
        const QAbstractItemModel* model = list()->model();
        return model->index(row, 0).data().toString();
    }
    void selectRow(int row) { list()->setCurrentIndex(list()->model()->index(row, 0)); }
    QString listNames() {
        QStringList names;
        for (int i = 0; i < list()->model()->rowCount(); ++i) names << rowName(i);
        return names.join(',');
    }
};

TEST_F(EditMenuTest, UndoAndRedoFollowTheGridAndNameTheEdit) {
    open({Sample("Well 4", "22 C"), Sample("Well 7", "22 C")});
    const std::string opened(doc());
    EXPECT_FALSE(action("mnuUndo")->isEnabled());
    EXPECT_FALSE(action("mnuRedo")->isEnabled());
    EXPECT_EQ(action("mnuUndo")->shortcut(), QKeySequence(QKeySequence::Undo));

    add(TesterType::IRB, 2);
    const std::string added(doc());
    EXPECT_EQ(action("mnuUndo")->text(), "&Undo Add Tester");
    undo();
    EXPECT_EQ(shownRows(), (std::vector<std::string>{"IRB|01||x"}));
    EXPECT_EQ(action("mnuRedo")->text(), "&Redo Add Tester");
    redo();
    EXPECT_EQ(doc(), added);
    EXPECT_EQ(shownRows(), (std::vector<std::string>{"IRB|01||x", "IRB|02||"}));

    // Undone while another sample is shown, the edit brings its own sample back into view.
    window->controller().setWorkingSample(doc().find("~<START SAMPLE~Well 7>"));
    ASSERT_EQ(sampleName(), "Well 7");
    undo();
    EXPECT_EQ(sampleName(), "Well 4");
    EXPECT_EQ(shownRows(), (std::vector<std::string>{"IRB|01||x"}));

    // Back to the document as opened: unchanged, nothing left to undo.
    undo();
    EXPECT_EQ(doc(), opened);
    EXPECT_FALSE(window->state().DirtyFlag);
    EXPECT_FALSE(window->isWindowModified());
    EXPECT_FALSE(action("mnuUndo")->isEnabled());
    EXPECT_EQ(action("mnuUndo")->text(), "&Undo");
    EXPECT_TRUE(shownRows().empty());
}

TEST_F(EditMenuTest, ATypedCommentIsOneStepAndTheBoxShowsItsUndo) {
    open({Sample("Well 4", "22 C")});
    const std::string opened(doc());
    auto* comment = find<QLineEdit>("txComment");
    QTest::keyClicks(comment, "Pumped dry");
    EXPECT_EQ(action("mnuUndo")->text(), "&Undo Edit Comment");
    undo();
    EXPECT_EQ(doc(), opened);
    EXPECT_EQ(comment->text(), "");
    EXPECT_FALSE(action("mnuUndo")->isEnabled());
    redo();
    EXPECT_EQ(comment->text(), "Pumped dry");
    EXPECT_EQ(kolv::SampleField(
                  kolv::SampleHeaderView(doc(), window->state().Working.workingPointer), "CO"),
              "Pumped dry");
}

// Leaving the box ends the step: what is typed on coming back is undone on its own.
TEST_F(EditMenuTest, LeavingABoxEndsItsTypingStep) {
    open({Sample("Well 4", "22 C")});
    add(TesterType::IRB);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    auto* comment = find<QLineEdit>("txComment");
    auto* note = find<QLineEdit>("txUserNotes(0)");
    struct Box {
        QLineEdit* box;
        const char* first;
        const char* second;
    };
    for (const Box& b : {Box{comment, "Pumped", " dry"}, Box{note, "Tap", " 2"}}) {
        SCOPED_TRACE(b.box->objectName().toStdString());
        b.box->setFocus();
        QTest::keyClicks(b.box, b.first);
        find<QLabel>(at("lbRC", 0))->setFocus();
        b.box->setFocus();
        QTest::keyClicks(b.box, b.second);
        undo();
        EXPECT_EQ(b.box->text(), b.first);
        undo();
        EXPECT_EQ(b.box->text(), "");
    }
}

TEST_F(EditMenuTest, AnUndoneDeletionBringsTheSampleAndItsRowBack) {
    open({Sample("Well 4", "22 C"), Sample("Well 7", "22 C"), Sample("Well 9", "22 C")});
    const std::string opened(doc());
    selectRow(1);
    prompts.answers = {PromptAnswer::Ok};
    click("buDeleteSample");
    ASSERT_EQ(listNames(), "Well 4,Well 9");

    undo();
    EXPECT_EQ(doc(), opened);
    EXPECT_EQ(listNames(), "Well 4,Well 7,Well 9");
    EXPECT_EQ(sampleName(), "Well 7");
    // Every row reaches its own sample again, and the name counts as used.
    for (int row = 0; row < 3; ++row) {
        selectRow(row);
        click("buDisplaySelSamp");
        EXPECT_EQ(sampleName(), rowName(row));
    }
    EXPECT_TRUE(window->controller().samples().Contains("Well 7"));

    redo();
    EXPECT_EQ(listNames(), "Well 4,Well 9");
    EXPECT_EQ(sampleName(), "Well 4");
}

}  // namespace
