#pragma once

// Services of the main program that nearly every part of it calls: its strings by id and its
// message and question boxes (kept with the analysis framework, which the kit reaches them
// through), and the Casebook document.

#include <initializer_list>
#include <string>
#include <string_view>

#include "analysis/framework/program_messages.h"  // the program's strings and message boxes
#include "records/export.h"

namespace orvan {

class COrvanDoc;

// Whether two Windows-1252 texts are equal when their letters a to z are taken as capitals,
// as names of files and Casebooks are compared.
ORVAN_EXPORT bool sameIgnoringCase(std::string_view a, std::string_view b);

// The program's Casebook document; null before the first Casebook exists.
ORVAN_EXPORT COrvanDoc* GetCasebookDocument();

// Send: the desktop's mail program opens a message with the saved file attached. A message
// says so when there is no mail program, or when it could not open the message.
ORVAN_EXPORT void SendFileByMail(const std::string& path);

}  // namespace orvan
