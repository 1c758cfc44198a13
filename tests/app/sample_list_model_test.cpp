// The sample list model: rows that follow edits and deletions with their report ticks, and check
// boxes that show only while they are shown.

#include "app/sample_list_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/text_edit.h"

namespace {

std::vector<kolv::SampleListing> ThreeSamples() {
    return {{"Well 1", "North field", "Pump house tap", "1/2/2026", "08:00", 100},
            {"Tap 2", "South well field", "Kitchen faucet", "1/3/2026", "09:00", 300},
            {"Well 3", "North field", "Boiler feed", "1/4/2026", "10:00", 500}};
}

TEST(SampleListModelTest, TicksStayWithTheirRowsWhenARowGoesAndTheTextMoves) {
    SampleListModel model;
    model.load(ThreeSamples());
    model.tickWhere([](std::size_t position) { return position >= 300; });
    model.remove(0);
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.index(0, SampleListModel::kName).data().toString(), "Tap 2");
    EXPECT_TRUE(model.isTicked(0));
    EXPECT_TRUE(model.isTicked(1));

    // Ten bytes typed into the first sample: the row behind it moves, its tick with it.
    model.follow(kolv::TextEdit{310, "", std::string(10, 'y'), "Comment"});
    EXPECT_EQ(model.positionOf(0), 300u);
    EXPECT_EQ(model.positionOf(1), 510u);
    EXPECT_EQ(model.rowAt(510), 1);
    EXPECT_FALSE(model.rowAt(500).has_value());

    model.append({"New", "Tap", "North field", "2026/01/05 11:00", 900});
    EXPECT_FALSE(model.isTicked(2));
    EXPECT_EQ(model.index(2, SampleListModel::kStartDate).data().toString(), "2026/01/05 11:00");

    model.load(ThreeSamples());  // Open: nothing ticked
    EXPECT_FALSE(model.isTicked(1));
}

// A sample brought back by an undo gets its row in its file place; the other rows keep their
// ticks, and a view of the model hears of the one row.
TEST(SampleListModelTest, ARowPutBackJoinsInItsPlaceAndTheTicksStay) {
    SampleListModel model;
    model.load(ThreeSamples());
    model.tickWhere([](std::size_t position) { return position != 300; });
    model.remove(1);
    model.follow(kolv::TextEdit{300, std::string(200, 'x'), "", "Delete Sample"});
    int inserted = -1;
    QObject::connect(&model, &QAbstractItemModel::rowsInserted,
                     [&inserted](const QModelIndex&, int first, int last) {
                         EXPECT_EQ(first, last);
                         inserted = first;
                     });
    QObject::connect(&model, &QAbstractItemModel::modelReset, [] { ADD_FAILURE() << "reset"; });
    model.follow(kolv::TextEdit{300, "", std::string(200, 'x'), "Delete Sample"});
    model.insertSample({"Tap 2", "Kitchen faucet", "South well field", "1/3/2026 09:00", 300});
    EXPECT_EQ(inserted, 1);
    ASSERT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.index(1, SampleListModel::kName).data().toString(), "Tap 2");
    EXPECT_EQ(model.positionOf(2), 500u);
    EXPECT_TRUE(model.isTicked(0));
    EXPECT_FALSE(model.isTicked(1));
    EXPECT_TRUE(model.isTicked(2));
}

TEST(SampleListModelTest, CheckBoxesShowAndTakeTicksOnlyWhileShown) {
    SampleListModel model;
    model.load(ThreeSamples());
    const QModelIndex first = model.index(0, SampleListModel::kName);
    EXPECT_FALSE(first.data(Qt::CheckStateRole).isValid());
    EXPECT_FALSE(model.flags(first).testFlag(Qt::ItemIsUserCheckable));
    EXPECT_FALSE(model.setData(first, Qt::Checked, Qt::CheckStateRole));

    model.setChecksShown(true);
    EXPECT_EQ(first.data(Qt::CheckStateRole), Qt::Unchecked);
    EXPECT_TRUE(model.flags(first).testFlag(Qt::ItemIsUserCheckable));
    EXPECT_FALSE(
        model.index(0, SampleListModel::kSpecificLocation).data(Qt::CheckStateRole).isValid());
    EXPECT_TRUE(model.setData(first, Qt::Checked, Qt::CheckStateRole));
    model.setChecksShown(false);
    EXPECT_TRUE(model.isTicked(0));
    EXPECT_FALSE(first.data(Qt::CheckStateRole).isValid());

    // Name and both locations are searched, without regard to case; the date is not.
    struct Case {
        const char* text;
        bool firstMatches;
    };
    for (const Case& c : {Case{"well 1", true}, Case{"NORTH", true}, Case{"pump house", true},
                          Case{"1/2/2026", false}, Case{"Tap 2", false}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(model.matches(0, QString::fromUtf8(c.text)), c.firstMatches);
    }
}

}  // namespace
