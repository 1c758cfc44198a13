#pragma once
// Showing a message of the entry rules (entry/user_message.h) through the dialog seam.

#include "app/prompts.h"
#include "entry/user_message.h"

PromptIcon PromptIconOf(kolv::MessageIcon icon);
PromptButtons PromptButtonsOf(kolv::MessageButtons buttons);

// Shows `message` as it stands: its icon, title, text and buttons.
PromptAnswer ShowUserMessage(Prompts& prompts, const kolv::UserMessage& message);
