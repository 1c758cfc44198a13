/*
 * Builds the help window: a text browser opened on the guide kept among the program's resources,
 * above a Close button. It also supplies the About text, with the program's version and the Qt
 * version the program runs with.
 */
#include "app/help_dialog.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

HelpDialog::HelpDialog(QWidget* parent) : QDialog(parent) {
    setObjectName("helpWindow");
    setWindowTitle(tr("KOLVWARE Help"));
    auto* layout = new QVBoxLayout(this);
    browser_ = new QTextBrowser;
    browser_->setObjectName("helpBrowser");
    // External links are not handed to the system's web browser.
    browser_->setOpenExternalLinks(false);
    browser_->setSource(guideUrl());
    layout->addWidget(browser_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    // Close has the reject role in a button box, so clicking it emits rejected.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    layout->addWidget(buttons);
    resize(640, 560);
}

const QUrl& HelpDialog::guideUrl() {
    // Built once, on the first call, and shared by every call after it.
    static const QUrl url(QStringLiteral("qrc:/help/guide.html"));
    return url;
}

// %1 is the build's KOLV_VERSION and %2 is the Qt version reported at run time.
QString HelpDialog::aboutText() {
    return tr("KOLVWARE %1\n\n"
              "Records water samples tested with KOLV tester vials and interprets their "
              "reactions.\n\n"
              "This program is free software, licensed under the GNU General Public "
              "License version 3 or (at your option) any later version. It comes with "
              "no warranty.\n\n"
              "It uses:\n"
              "Qt %2, GNU Lesser General Public License version 3\n"
              "libjpeg-turbo, IJG licence and BSD 3-clause licence\n"
              "libzip, BSD 3-clause licence, with zlib, zlib licence\n"
              "libxcb, MIT licence\n"
              "CLI11, BSD 3-clause licence")
        .arg(QStringLiteral(KOLV_VERSION), QString::fromLatin1(qVersion()));
}
