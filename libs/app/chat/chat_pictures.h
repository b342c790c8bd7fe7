#pragma once
// Pictures for the assistant: a file decoded by the format its extension names, scaled to at most
// 1600 pixels on its longer side and sent as JPEG.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/chat/chat_session.h"
#include "core/util/result.h"

namespace velk {

struct App;

struct RgbaPicture {
  std::uint32_t width = 0, height = 0;
  std::vector<std::uint8_t> rgba;
};

struct PreparedPicture {
  std::string mime;
  std::string data;  // base64
};

// Scaled down to fit 1600 × 1600 when larger, alpha dropped, JPEG at quality 75.
Result<PreparedPicture> prepare_picture(const RgbaPicture& picture);
// The file's picture, or the notice text for a file that is not one.
Result<ChatAttachment> picture_attachment(const std::filesystem::path& path);
// Adds the file's picture to the waiting ones, or a notice to the transcript.
void attach_picture_file(App& app, const std::filesystem::path& path);
// The "📎" button: the open dialog with the picture filter, its file attached.
void attach_picture_from_dialog(App& app);
// The clipboard's copied files, else its picture as "picture {}"; false when it holds neither.
bool attach_clipboard_picture(App& app);
// A paste seen or Ctrl+V held: the clipboard is looked into when the last look is more than 0.4 s
// ago; while V stays held the last look keeps moving on, so one press attaches once.
void paste_into_chat(App& app, bool seen, bool held, double time);

}  // namespace velk
