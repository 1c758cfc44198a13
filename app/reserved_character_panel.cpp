/*
 * Builds the notice frame over a filled background. It holds a bold, wrapped heading, one indented
 * label for each reserved character, and a closing hint. The frame starts hidden, so showing it is
 * left to its owner.
 */
#include "app/reserved_character_panel.h"

#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

ReservedCharacterPanel::ReservedCharacterPanel(QWidget* parent) : QFrame(parent) {
    setObjectName("Frame10");
    setFrameShape(QFrame::Box);
    setLineWidth(2);
    // Without auto-fill the frame would not paint the palette's Window colour, and the main window
    // would show through the panel.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(255, 255, 192));
    setPalette(pal);

    auto* layout = new QVBoxLayout(this);
    auto* heading =
        new QLabel(tr("You can not use the following characters in your text entries:"));
    heading->setWordWrap(true);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    layout->addWidget(heading);
    for (const QString& line : {tr("> - (greater than)"), tr("< - (less than)"), tr("~ - (tilde)"),
                                tr("; - (semicolon)")}) {
        auto* label = new QLabel(line);
        // The indent sets the character lines off under the heading.
        label->setIndent(16);
        layout->addWidget(label);
    }
    auto* dismiss = new QLabel(tr("Click this message to remove it."));
    dismiss->setObjectName("Label37");
    layout->addSpacing(6);
    layout->addWidget(dismiss);
    // The pointing cursor over the whole frame hints that it can be clicked away.
    setCursor(Qt::PointingHandCursor);
    hide();
}

void ReservedCharacterPanel::mousePressEvent(QMouseEvent* event) {
    hide();
    // Accepting the press keeps it from going on to the parent widget.
    event->accept();
}
