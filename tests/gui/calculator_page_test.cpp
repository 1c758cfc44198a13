// The "Population Calculator" page in the real main window, offscreen: start-up state, which
// temperatures each type allows, the calculation and its three messages.

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <utility>

#include "app/main_window.h"
#include "interpret/calculator.h"
#include "interpret/calculator_page.h"
#include "tests/support/scripted_prompts.h"

namespace {

// The exact message texts the page must show; Messages also checks that they match the shared
// CalculatorMessageText strings.
const QString kTooLong = QStringLiteral(
    "The time lag that you entered is too long.  Time lags must consist of numeric characters "
    "only, and must be ten characters or less in length");
const QString kNotANumber = QStringLiteral(
    "The time lag that you have entered is not a number.  Please use numeric characters only "
    "when entering a time lag.");
const QString kNegative = QStringLiteral(
    "You have entered a negative time lag.  Time lags must be greater than zero seconds");
const QString kTooLarge =
    QStringLiteral("The time lag that you entered is too large.  Please enter a smaller number.");

// Builds the real main window with scripted prompts and a temporary folder, shows it and switches
// to the calculator tab before each test.
class CalculatorPageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        window = std::make_unique<MainWindow>(prompts, dir.path());
        window->show();
        auto* tabs = window->findChild<QTabWidget*>("SSTab1");
        tabs->setCurrentIndex(4);  // "Population Calculator"
        // Waiting for the window to be exposed makes the later mouse and key events reach visible
        // widgets.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    template <typename T>
    T* find(const QString& name) {
        // A missing widget records a non-fatal failure that names it, and the test goes on.
        T* widget = window->findChild<T*>(name);
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget;
    }
    // The widgets are named after indexed control arrays, for example "opBT(3)" for the fourth
    // type.
    QRadioButton* type(int i) { return find<QRadioButton>(QStringLiteral("opBT(%1)").arg(i)); }
    QRadioButton* temp(int i) { return find<QRadioButton>(QStringLiteral("opQPTemp(%1)").arg(i)); }
    QRadioButton* unit(int i) { return find<QRadioButton>(QStringLiteral("opTLU(%1)").arg(i)); }
    QString label(const char* name) { return find<QLabel>(name)->text(); }

    // Clicks near the left edge: a radio button answers only on its circle and caption.
    void click(QWidget* widget) {
        QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(6, widget->height() / 2));
    }

    // The lag is typed key by key, so it passes through the line edit's own input handling before
    // the button is clicked.
    void calculate(const QString& lag) {
        auto* box = find<QLineEdit>("txTimeLag");
        box->clear();
        QTest::keyClicks(box, lag);
        click(find<QPushButton>("buCalc"));
    }

    // The five result labels in one value; the stream operator lets gtest print a mismatch as five
    // quoted strings.
    struct Shown {
        QString timeLag, type, temperature, estimate, units;
        friend bool operator==(const Shown&, const Shown&) = default;
        friend std::ostream& operator<<(std::ostream& os, const Shown& s) {
            return os << '"' << s.timeLag.toStdString() << "\" \"" << s.type.toStdString()
                      << "\" \"" << s.temperature.toStdString() << "\" \""
                      << s.estimate.toStdString() << "\" \"" << s.units.toStdString() << '"';
        }
    };
    Shown shown() {
        return {label("lbTL"), label("lbBT"), label("lbQPTemp"), label("lbPopEst"),
                label("lbUnits")};
    }

    // Which temperatures can be chosen, and which is chosen, as "-x+-": '-' disabled, '+'
    // enabled, 'x' / 'X' chosen and disabled / enabled.
    std::string temperatures() {
        // For example, "-X--" means only the second temperature, 22 C, is enabled and chosen.
        std::string state;
        for (int i = 0; i < 4; ++i) {
            const bool on = temp(i)->isEnabled();
            state += temp(i)->isChecked() ? (on ? 'X' : 'x') : (on ? '+' : '-');
        }
        return state;
    }

    QTemporaryDir dir;
    ScriptedPrompts prompts;
    std::unique_ptr<MainWindow> window;
};

TEST_F(CalculatorPageTest, StartUpState) {
    EXPECT_TRUE(type(0)->isChecked());
    EXPECT_TRUE(unit(0)->isChecked());
    // SRB's rule applies from the start: 22 C only.
    EXPECT_EQ(temperatures(), "-X--");
    // Only F-COLI (10) and type 11 start out disabled.
    for (int i = 0; i < 14; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(type(i)->isEnabled(), i != 10 && i != 11);
    }
    EXPECT_EQ(type(10)->text(), "F-COLI");
    EXPECT_EQ(type(13)->text(), "LNB");
    EXPECT_EQ(temp(3)->text(), "36 C");
    EXPECT_EQ(unit(2)->text(), "Days");
    EXPECT_EQ(find<QPushButton>("buCalc")->text(), "Calculate");
    // Every result label is empty until the first calculation.
    EXPECT_EQ(shown(), (Shown{}));

    QStringList frames;
    // The frame titles are gathered in the order findChildren returns them, and the comparison
    // expects the page's four frames in that order.
    for (const QGroupBox* box : window->findChild<CalculatorPage*>()->findChildren<QGroupBox*>()) {
        frames << box->title();
    }
    EXPECT_EQ(frames,
              (QStringList{"Select the Relevant KOLV Type", "Select the Temperature of Incubation",
                           "Enter the Time Lag (as a Number) and Specify Units",
                           "Click \"Calculate\" to Receive the Population Estimate"}));
}

TEST_F(CalculatorPageTest, TypeDecidesTheTemperatures) {
    click(temp(2));  // 28 C is not SRB's: the click changes nothing
    EXPECT_EQ(temperatures(), "-X--");
    click(type(3));  // HAB allows 22 and 28 C
    click(temp(2));
    EXPECT_EQ(temperatures(), "-+X-");

    // Each step starts from the state left by the step before it, so the order of the steps
    // matters.
    const struct {
        int type;
        const char* after;
    } steps[] = {
        {3, "-+X-"},   // HAB again keeps the choice
        {8, "-X--"},   // ALGE: 22 C only
        {3, "-X+-"},   // HAB again: 22 C stays chosen, 28 C allowed
        {0, "-X--"},   // any other type: 22 C only
        {13, "-X--"},  //
        {10, "-X--"},  // F-COLI stays disabled: a click changes nothing
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.type);
        click(type(step.type));
        EXPECT_EQ(temperatures(), step.after);
    }
    EXPECT_TRUE(type(13)->isChecked());
    // None of these clicks may raise a prompt.
    EXPECT_TRUE(prompts.calls.empty());
}

TEST_F(CalculatorPageTest, CalculatesAndEchoes) {
    // Each echoed label starts with a space, as in " 3600 sec.".
    calculate("3600");
    EXPECT_EQ(shown(), (Shown{" 3600 sec.", "SRB", "22 C", " 1.35 B", "cfu/ml"}));

    click(type(2));
    click(unit(2));
    calculate("1");
    EXPECT_EQ(shown(), (Shown{" 1 days", "IRB", "22 C", " 566 T", "cfu/ml"}));

    click(type(3));
    click(temp(2));
    click(unit(1));
    // Spaces around the lag are dropped, and the echo shows the number without its trailing zero:
    // "  2.50 " becomes " 2.5 hr.".
    calculate("  2.50 ");
    EXPECT_EQ(shown(), (Shown{" 2.5 hr.", "HAB", "28 C", " 22.9 B", "cfu/ml"}));

    calculate("1234567890");  // ten characters are fine
    EXPECT_EQ(label("lbTL"), " 1234567890 hr.");

    // A zero lag still echoes the lag, but the estimate label shows "No Time Lag" instead of a
    // population.
    calculate("0");
    EXPECT_EQ(label("lbPopEst"), "No Time Lag");

    // Enter in the time lag box calculates like the button.
    auto* lag = window->findChild<QLineEdit*>("txTimeLag");
    // setText skips the typed keys; only the Return key press triggers the calculation here.
    lag->setText("3600");
    click(unit(0));
    QTest::keyClick(lag, Qt::Key_Return);
    EXPECT_EQ(label("lbTL"), " 3600 sec.");
    EXPECT_TRUE(prompts.calls.empty());
}

TEST_F(CalculatorPageTest, Messages) {
    // The window's texts are the command line's.
    for (const auto& [kind, text] : {std::pair{kolv::CalculatorMessage::TooLong, kTooLong},
                                     std::pair{kolv::CalculatorMessage::NotANumber, kNotANumber},
                                     std::pair{kolv::CalculatorMessage::Negative, kNegative},
                                     std::pair{kolv::CalculatorMessage::TooLarge, kTooLarge}}) {
        EXPECT_EQ(QString::fromStdString(std::string(kolv::CalculatorMessageText(kind))), text);
    }
    calculate("3600");
    // The labels from a good calculation, which the rejected lags must leave in place.
    const Shown before = shown();

    // A lag that is too long, negative or too large keeps the last result. A lag that is not a
    // number, empty text included, resets the labels as if the lag were 0 seconds.
    const struct {
        const char* lag;
        QString message;
        bool labelsKept;
    } cases[] = {
        {"12345678901", kTooLong, true}, {"-5", kNegative, true},
        {"1e99", kTooLarge, true},  // more hours than the model can hold
        {"abc", kNotANumber, false},     {"", kNotANumber, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lag);
        // One Ok answer is queued for the single message box each case expects; allUsed at the end
        // proves each answer was taken.
        prompts.answers.push_back(PromptAnswer::Ok);
        calculate(QString::fromUtf8(c.lag));
        const std::vector<RecordedPrompt> messages = prompts.messages();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].icon, PromptIcon::Exclamation);
        EXPECT_EQ(messages[0].title, "KOLVWARE v5");
        EXPECT_EQ(messages[0].text, c.message);
        EXPECT_EQ(messages[0].buttons, PromptButtons::Ok);
        if (c.labelsKept) {
            EXPECT_EQ(shown(), before);
        } else {
            EXPECT_EQ(shown(), (Shown{" 0 sec.", "SRB", "22 C", "No Time Lag", "cfu/ml"}));
        }
        // Clearing the record and calculating 3600 again gives the next case the same starting
        // labels.
        prompts.calls.clear();
        calculate("3600");
    }
    EXPECT_TRUE(prompts.allUsed());
}

}  // namespace
