#include "entry/message_dialog.h"

#include "app/qt_text.h"

PromptIcon PromptIconOf(kolv::MessageIcon icon) {
    switch (icon) {
        case kolv::MessageIcon::Information:
            return PromptIcon::Information;
        case kolv::MessageIcon::Exclamation:
            return PromptIcon::Exclamation;
        case kolv::MessageIcon::Question:
            return PromptIcon::Question;
    }
    return PromptIcon::Information;
}

PromptButtons PromptButtonsOf(kolv::MessageButtons buttons) {
    return buttons == kolv::MessageButtons::OkCancel ? PromptButtons::OkCancel : PromptButtons::Ok;
}

PromptAnswer ShowUserMessage(Prompts& prompts, const kolv::UserMessage& message) {
    return prompts.message(PromptIconOf(message.icon), toQt(message.title), toQt(message.text),
                           PromptButtonsOf(message.buttons));
}
