#pragma once
// Every modal interaction of the program goes through Prompts: message boxes, file dialogs, the
// printer dialog and popup menus. QtPrompts shows the real dialogs; tests hand the windows a
// scripted fake. A cancelled dialog returns nothing and the operation ends silently.

#include <QPoint>
#include <QString>
#include <optional>
#include <vector>

class QPrinter;
class QWidget;

enum class PromptIcon { None, Information, Exclamation, Question, Critical };
// YesNoDefaultNo: Yes and No, with No the answer that Enter gives.
enum class PromptButtons { Ok, OkCancel, YesNo, YesNoCancel, YesNoDefaultNo };
enum class PromptAnswer { Ok, Cancel, Yes, No };

struct PopupItem {
    QString text;
    QString detail;  // shown beside the text, for a reaction code its meaning
    bool enabled = true;
    bool visible = true;
    bool separator = false;
};

class Prompts {
  public:
    virtual ~Prompts() = default;

    virtual PromptAnswer message(PromptIcon icon, const QString& title, const QString& text,
                                 PromptButtons buttons) = 0;
    // `filter` in Qt's form, for example "KOLV-WARE v5 Files (*.kv5)".
    virtual std::optional<QString> openFileName(const QString& title, const QString& filter) = 0;
    virtual std::optional<QString> saveFileName(const QString& title, const QString& filter) = 0;
    // Lets the user set up `printer` in a dialog titled `title`; false when cancelled.
    virtual bool printerSetup(QPrinter& printer, const QString& title) = 0;
    // Index of the chosen item, or nothing.
    virtual std::optional<int> popupMenu(const std::vector<PopupItem>& items,
                                         const QPoint& globalPos) = 0;
};

// The real dialogs, parented to the given window.
class QtPrompts final : public Prompts {
  public:
    explicit QtPrompts(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }

    PromptAnswer message(PromptIcon icon, const QString& title, const QString& text,
                         PromptButtons buttons) override;
    std::optional<QString> openFileName(const QString& title, const QString& filter) override;
    std::optional<QString> saveFileName(const QString& title, const QString& filter) override;
    bool printerSetup(QPrinter& printer, const QString& title) override;
    std::optional<int> popupMenu(const std::vector<PopupItem>& items,
                                 const QPoint& globalPos) override;

  private:
    QWidget* parent_;
};
