// Pictures for the assistant: scaled and sent as JPEG, and the notices of files that are not
// pictures of the format their extension names.
#include "app/chat/chat_pictures.h"

#include <gtest/gtest.h>
#include <stb_image.h>
#include <stb_image_write.h>
#include <webp/encode.h>

#include <fstream>

#include "app/chat/chat_state.h"
#include "app/testing/fake_platform.h"
#include "core/util/base64.h"
#include "core/util/testing/test_folder.h"

namespace velk {
namespace {

// The stb writer's callback: `context` is the string given to the writer, and each piece of output
// is added to its end.
void append_to(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

// A flat picture with each byte at 200, alpha included; the last argument of the writer is the
// length of a row in bytes.
std::string png_of(int width, int height) {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4, 200);
  std::string png;
  stbi_write_png_to_func(append_to, &png, width, height, 4, rgba.data(), width * 4);
  return png;
}

// The temporary stream is closed at the end of the statement, so the whole file is on disk when
// the function returns.
void write_file(const std::filesystem::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// The width and height of the sent JPEG.
std::pair<int, int> jpeg_size(const ChatAttachment& a) {
  const auto bytes = base64_decode(a.data).value();
  int w = 0, h = 0, n = 0;
  // FF D8 is how a JPEG begins. The size is then read from the sent bytes themselves, not from
  // what the code says it scaled to.
  EXPECT_EQ(bytes[0], 0xff);
  EXPECT_EQ(bytes[1], 0xd8);
  EXPECT_TRUE(stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &n));
  return {w, h};
}

// 4000 × 3000 shrinks by 0.4 to 1600 × 1200, while 1600 × 900 is exactly at the limit and keeps
// its size. The upper-case extension covers the case-insensitive lookup.
TEST(ChatPictures, LargePicturesAreScaledAndAllAreSentAsJpeg) {
  test::TestFolder dir;
  write_file(dir / "big.png", png_of(4000, 3000));
  write_file(dir / "WIDE.PNG", png_of(1600, 900));
  const Result<ChatAttachment> big = picture_attachment(dir / "big.png");
  ASSERT_TRUE(big) << big.error();
  EXPECT_EQ(big->mime, "image/jpeg");
  EXPECT_EQ(big->name, "big.png");
  EXPECT_EQ(jpeg_size(*big), (std::pair{1600, 1200}));
  const Result<ChatAttachment> wide = picture_attachment(dir / "WIDE.PNG");
  ASSERT_TRUE(wide) << wide.error();
  EXPECT_EQ(jpeg_size(*wide), (std::pair{1600, 900}));
}

// Small pictures get a pattern, so that half of the file is missing part of its data.
std::string webp_of(int width, int height) {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
  // The pattern is written only below 400000 bytes: 300 × 200 takes 240000 and gets it, 3200 ×
  // 1000 takes 12.8 million and stays all zero, which keeps the large picture quick to make.
  for (std::size_t i = 0; i < rgba.size() && rgba.size() < 400000; ++i) rgba[i] = static_cast<std::uint8_t>(i * 7919 % 251);
  std::uint8_t* out = nullptr;
  // The encoder allocates `out`, so the bytes are copied into the string before WebPFree releases
  // them.
  const std::size_t size = WebPEncodeLosslessRGBA(rgba.data(), width, height, width * 4, &out);
  std::string webp(reinterpret_cast<const char*>(out), size);
  WebPFree(out);
  return webp;
}

// Two of the four files are attached and two become notices, each list in the order the files were
// given. 3200 × 1000 shrinks by 0.5 to 1600 × 500; 30 × 20 is not enlarged.
TEST(ChatPictures, WebPPicturesAreDecodedScaledAndSentAsJpeg) {
  test::TestFolder dir;
  test::FakeApp f;
  write_file(dir / "plan.WebP", webp_of(3200, 1000));
  write_file(dir / "small.webp", webp_of(30, 20));
  // PNG bytes under a WebP name: the extension decides the decoder, so they are refused rather
  // than read as a PNG.
  write_file(dir / "png.webp", png_of(4, 4));
  const std::string whole = webp_of(300, 200);
  write_file(dir / "cut.webp", whole.substr(0, whole.size() / 2));
  for (const char* name : {"plan.WebP", "small.webp", "png.webp", "cut.webp"}) attach_picture_file(f.app, dir / name);
  const auto& pictures = f.app.chat->session.pictures;
  ASSERT_EQ(pictures.size(), 2u);
  EXPECT_EQ(pictures[0].name, "plan.WebP");
  EXPECT_EQ(pictures[0].mime, "image/jpeg");
  EXPECT_EQ(jpeg_size(pictures[0]), (std::pair{1600, 500}));
  EXPECT_EQ(jpeg_size(pictures[1]), (std::pair{30, 20}));
  const auto& t = f.app.chat->session.transcript;
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[0], (TranscriptEntry{TranscriptEntry::Notice{(dir / "png.webp").string() + ": not a WebP picture"}}));
  const auto* cut = std::get_if<TranscriptEntry::Notice>(&t[1].value);
  ASSERT_NE(cut, nullptr);
  // Only the path prefix is compared, as the wording after it depends on which decoding step
  // notices the missing half.
  EXPECT_EQ(cut->text.rfind((dir / "cut.webp").string() + ": ", 0), 0u) << cut->text;
}

// Each file fails at a different step: x.GIF at the extension, photo.jpg at the JPEG signature,
// and missing.png at opening, since its extension is accepted.
TEST(ChatPictures, FilesThatAreNotPicturesOfTheirFormatGiveNotices) {
  test::TestFolder dir;
  test::FakeApp f;
  write_file(dir / "x.GIF", "GIF89a");
  write_file(dir / "photo.jpg", png_of(4, 4));
  attach_picture_file(f.app, dir / "x.GIF");
  attach_picture_file(f.app, dir / "photo.jpg");
  attach_picture_file(f.app, dir / "missing.png");
  const auto& t = f.app.chat->session.transcript;
  ASSERT_EQ(t.size(), 3u);
  EXPECT_EQ(t[0], (TranscriptEntry{TranscriptEntry::Notice{(dir / "x.GIF").string() +
                                                           ": only pictures (PNG, JPEG, WebP) go to the assistant"}}));
  EXPECT_EQ(t[1], (TranscriptEntry{TranscriptEntry::Notice{(dir / "photo.jpg").string() + ": not a JPEG picture"}}));
  EXPECT_EQ(t[2], (TranscriptEntry{TranscriptEntry::Notice{(dir / "missing.png").string() + ": the file cannot be read"}}));
  EXPECT_TRUE(f.app.chat->session.pictures.empty());
}

TEST(ChatPictures, TheDialogsFileIsAttachedAndSentBeforeTheText) {
  test::TestFolder dir;
  test::FakeApp f;
  write_file(dir / "room.png", png_of(8, 8));
  // Each pushed answer serves one AttachFromDialog action: the first attaches room.png, and the
  // empty one pushed later leaves the count at 1.
  f.platform->files_answers.push_back(std::vector<std::filesystem::path>{dir / "room.png"});
  apply_chat_action(f.app, chat_action::AttachFromDialog{});
  ASSERT_EQ(f.app.chat->session.pictures.size(), 1u);
  EXPECT_EQ(f.app.chat->session.pictures[0].name, "room.png");
  f.platform->files_answers.push_back(std::vector<std::filesystem::path>{});  // cancelled: nothing changes
  apply_chat_action(f.app, chat_action::AttachFromDialog{});
  EXPECT_EQ(f.app.chat->session.pictures.size(), 1u);
}

}  // namespace
}  // namespace velk

namespace velk {
namespace {

TEST(ChatPaste, HeldCtrlVAttachesOnceAndAgainAfterLettingGo) {
  test::FakeApp f;
  f.platform->clipboard.png = png_of(40, 30);
  const auto& pictures = f.app.chat->session.pictures;
  // Held for 1.5 s: one press seen at first, then the key reported down each frame.
  apply_chat_action(f.app, chat_action::Paste{true, true, 10.0});
  // Each frame comes 0.05 s after the last look and moves it on, so the 0.4 s never pass although
  // the key is down for 1.5 s.
  for (double t = 10.05; t < 11.5; t += 0.05) apply_chat_action(f.app, chat_action::Paste{false, true, t});
  ASSERT_EQ(pictures.size(), 1u);
  EXPECT_EQ(pictures[0].name, "picture 1");
  EXPECT_EQ(pictures[0].mime, "image/jpeg");
  EXPECT_EQ(jpeg_size(pictures[0]), (std::pair{40, 30}));
  // Pressed again half a second after letting go.
  apply_chat_action(f.app, chat_action::Paste{true, true, 12.0});
  // The held frames left the last look just before 11.5, so at 12.0 about half a second has passed
  // and the clipboard is read again.
  ASSERT_EQ(pictures.size(), 2u);
  EXPECT_EQ(pictures[1].name, "picture 2");
  // A second paste event within 0.4 s of the last look takes nothing.
  apply_chat_action(f.app, chat_action::Paste{true, false, 12.3});
  // 12.3 is only 0.3 s after the look at 12.0.
  EXPECT_EQ(pictures.size(), 2u);
}

TEST(ChatPaste, CopiedFilesGoFirstAndAnEmptyClipboardAttachesNothing) {
  test::TestFolder dir;
  test::FakeApp f;
  write_file(dir / "a.png", png_of(8, 8));
  write_file(dir / "b.jpg", "not a jpeg");
  // Both kinds are on the clipboard at once. One attachment named a.png, and not a second one from
  // the PNG, shows that the files win.
  f.platform->clipboard = {{dir / "a.png", dir / "b.jpg"}, png_of(4, 4)};
  EXPECT_TRUE(attach_clipboard_picture(f.app));
  ASSERT_EQ(f.app.chat->session.pictures.size(), 1u);
  EXPECT_EQ(f.app.chat->session.pictures[0].name, "a.png");
  ASSERT_EQ(f.app.chat->session.transcript.size(), 1u);  // the file that is no JPEG
  f.platform->clipboard = {};
  EXPECT_FALSE(attach_clipboard_picture(f.app));
  // The signature is right and the rest is not, so the bytes pass the signature check and fail in
  // the decoder, which gives false and no notice.
  f.platform->clipboard.png = "\x89PNG\r\n\x1a\n broken";
  EXPECT_FALSE(attach_clipboard_picture(f.app));
  EXPECT_EQ(f.app.chat->session.pictures.size(), 1u);

  // Dropped files are attached in order, each file or its notice.
  apply_chat_action(f.app, chat_action::DropFiles{{dir / "a.png", dir / "notes.txt"}});
  // a.png is attached a second time, as duplicates are not filtered. notes.txt was never written,
  // yet its extension alone earns the notice counted below.
  EXPECT_EQ(f.app.chat->session.pictures.size(), 2u);
  EXPECT_EQ(f.app.chat->session.transcript.size(), 2u);
}

}  // namespace
}  // namespace velk
