/*
 * A test fixture that builds a shown main window with scripted prompts, the temporary folder as
 * its data folder and a fixed clock. open writes a document of sample headers to a file in that
 * folder and opens it, so the first sample becomes the working one. The other helpers reach
 * widgets by object name, where repeated controls are named "name(index)". They click those
 * controls and read the working sample's records and the visible grid rows back as strings.
 */
#pragma once
// The main window with a document of given samples open on "Enter Sample Data", and short ways
// to reach the tester grid's controls by name.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDateTime>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "interpret/tester_record.h"
#include "store/data_file.h"
#include "tests/support/scripted_prompts.h"

class GridWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The clock lambda fixes every time stamp the window takes, and showing the window lets
        // isVisible report the grid rows that are actually displayed.
        window = std::make_unique<MainWindow>(
            prompts, dir.path(), [] { return QDateTime(QDate(2026, 12, 12), QTime(9, 30)); });
        window->resize(1600, 1000);
        window->show();
    }

    // Every header field except name, temperature and familyCodes gets the same fixed value, so
    // samples differ only where a test asks for it.
    static kolv::SampleHeader Sample(const std::string& name, const std::string& temperature,
                                     bool familyCodes = false) {
        kolv::SampleHeader h;
        h.name = name;
        h.generalLocation = "North field";
        h.specificLocation = "Tap";
        h.dateReceived = h.startDate = "3/14/2006";
        h.storeUntil = "4/14/2006";
        h.startTime = "09:15";
        h.temperature = temperature;
        h.familyCodes = familyCodes;
        return h;
    }

    // pumpTimeCount tells how many entries of pumpTimes are in use, and it is taken from the
    // vector's length.
    static kolv::SampleHeader ZipSample(const std::string& name, std::vector<int> pumpTimes) {
        kolv::SampleHeader h = Sample(name, "22 C");
        h.zip = true;
        h.pumpTimeCount = static_cast<int>(pumpTimes.size());
        for (std::size_t i = 0; i < pumpTimes.size(); ++i) h.pumpTimes[i] = pumpTimes[i];
        return h;
    }

    // Opens a file holding `samples`; the first one becomes the working sample.
    void open(const std::vector<kolv::SampleHeader>& samples) {
        // The samples are inserted in the given order, and the written file ends with "\r\n". An
        // ASSERT failure here returns only from open, not from the calling test.
        std::string doc = kolv::NewDocument("2026/12/12", "09:30");
        for (const auto& s : samples)
            ASSERT_TRUE(kolv::InsertSampleBlock(doc, kolv::SampleBlock(s)));
        const QString path = dir.filePath("grid.kv5");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        doc += "\r\n";
        file.write(doc.data(), static_cast<qint64>(doc.size()));
        file.close();
        ASSERT_TRUE(window->controller().openPath(path));
    }

    template <typename T>
    T* find(const QString& name) {
        // A missing widget is reported with its name as a test failure, but a null pointer is
        // still returned to the caller.
        T* widget = window->findChild<T*>(name);
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget;
    }
    // For example, at("lbRC", 3) gives "lbRC(3)".
    static QString at(const char* name, int index) {
        return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
    }

    void click(const QString& button) {
        QTest::mouseClick(find<QAbstractButton>(button), Qt::LeftButton);
    }
    void add(kolv::TesterType type, int times = 1) {
        for (int i = 0; i < times; ++i)
            click(at("buAddKolv", static_cast<int>(kolv::TypeIndex(type))));
    }
    void clickCell(int cell, Qt::MouseButton button = Qt::RightButton) {
        QTest::mouseClick(find<QLabel>(at("lbRC", cell)), button);
    }
    // A click on the row selector opRecSel(row).
    void select(int row) { find<QAbstractButton>(at("opRecSel", row))->click(); }
    QScrollBar* place() { return find<QScrollBar>("vsPlace"); }

    std::string_view doc() { return window->controller().document(); }
    // The record of tester `type`-`number` in the working sample.
    std::string record(kolv::TesterType type, int number) {
        const std::string_view records =
            kolv::SampleRecordsView(doc(), window->state().Working.workingPointer);
        // value_or gives an empty string when the working sample has no record for that tester.
        return std::string(kolv::FindTesterRecord(records, type, number).value_or(""));
    }
    std::string field(const std::string& record, const std::string& code) {
        const std::string open = kolv::OpenTag(code), close = kolv::CloseTag(code);
        const auto from = record.find(open);
        // If the closing tag is absent, find returns npos and substr keeps everything after the
        // opening tag.
        if (from == std::string::npos) return "<missing>";
        const auto begin = from + open.size();
        return record.substr(begin, record.find(close, begin) - begin);
    }

    // The visible rows: "type|id|note|selected" for each shown row.
    std::vector<std::string> shownRows() {
        std::vector<std::string> out;
        // Ten grid rows are checked and hidden ones are skipped, so a single shown tester reads
        // like "IRB|01||x".
        for (int r = 0; r < 10; ++r) {
            if (!find<QLabel>(at("lbType", r))->isVisible()) continue;
            out.push_back(QStringList{
                find<QLabel>(at("lbType", r))->text(), find<QLabel>(at("lbIDNum", r))->text(),
                find<QLineEdit>(at("txUserNotes", r))->text(),
                find<QAbstractButton>(at("opRecSel", r))->isChecked() ? "x" : ""}
                              .join('|')
                              .toStdString());
        }
        return out;
    }
    std::vector<std::string> rowCaptions(int row) {
        std::vector<std::string> out;
        // The cells are numbered row*10+d, so row 2 reads lbRC(20) through lbRC(29).
        for (int d = 0; d < 10; ++d) {
            out.push_back(find<QLabel>(at("lbRC", row * 10 + d))->text().toStdString());
        }
        return out;
    }

    // Members are destroyed in reverse order, so the window goes before the prompts and the folder
    // it uses.
    QTemporaryDir dir;
    ScriptedPrompts prompts;
    std::unique_ptr<MainWindow> window;
};
