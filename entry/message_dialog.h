#pragma once
// Showing a message of the entry rules (entry/user_message.h) through the dialog seam.

#include <QString>

#include "app/prompts.h"
#include "entry/user_message.h"

PromptIcon PromptIconOf(kolv::MessageIcon icon);
PromptButtons PromptButtonsOf(kolv::MessageButtons buttons);

// The words of a message of the entry rules, in the user's language: every text of those
// messages is written here, once, through the translation.
QString UserMessageText(const kolv::UserMessage& message);
QString UserMessageTitle(const kolv::UserMessage& message);

// Shows `message`: its icon, title, text and buttons.
PromptAnswer ShowUserMessage(Prompts& prompts, const kolv::UserMessage& message);
