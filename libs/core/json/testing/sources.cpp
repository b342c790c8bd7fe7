/*
 * Runs reads of one text over several sources and reports through gtest where they disagree with
 * each other or with an expected record. Each read goes into a fresh Held value, so nothing left
 * by one source can hide a field that the next one fails to set. Errors pass through error_of,
 * which makes the messages of different sources comparable.
 */
#include "core/json/testing/sources.h"

#include <gtest/gtest.h>

namespace velk::json_test {

std::string error_of(Path p, std::string e) {
  if (p == Path::Text) {
    // Searched from the end, because the message itself may quote text that contains " at line ".
    const auto at = e.rfind(" at line ");
    if (at != std::string::npos) e.resize(at);
  }
  return e;
}

std::string outcome(const TypeOps& ops, Path p, std::string_view text) {
  Held v(ops);
  const Status st = json::test_paths::read_into(p, std::string(text), ops.read, v.get());
  return st ? "ok" : error_of(p, st.error());
}

std::string compact_outcome(const TypeOps& ops, Path p, std::string_view text) {
  Held v(ops);
  const Status st = json::test_paths::read_into(p, std::string(text), ops.read, v.get());
  return st ? compact_of(ops, v.get()) : error_of(p, st.error());
}

void read_everywhere(const TypeOps& ops, std::string_view text, void* first) {
  bool have = false;
  for (Path p : all_paths) {
    Held r(ops);
    const Status st = json::test_paths::read_into(p, std::string(text), ops.read, r.get());
    EXPECT_TRUE(st) << path_name(p) << ": " << (st ? "" : st.error()) << "\n" << text;
    if (!st) continue;
    if (!have) {
      // The first source that succeeds sets the record the later ones are compared with. If none
      // succeeds, `first` stays as the caller made it.
      ops.move(first, r.get());
      have = true;
    } else {
      EXPECT_TRUE(ops.equal(r.get(), first)) << path_name(p) << "\n" << text << "\n  read: " << compact_of(ops, r.get())
                                             << "\n first: " << compact_of(ops, first);
    }
  }
}

json::Value array_form(const TypeOps& ops, const void* v) {
  // The flag is all that sets this apart from writing the plain value form; the codecs themselves
  // are the same.
  json::ValueBuilder b(true);
  ops.write(b, v);
  return b.take();
}

void expect_reads_back(const TypeOps& ops, const void* record, const std::string& text, std::string_view form,
                       std::span<const Path> sources) {
  for (Path p : sources) {
    Held back(ops);
    const Status st = json::test_paths::read_into(p, text, ops.read, back.get());
    // ASSERT_TRUE leaves the function, so after a failed read the remaining sources are not tried;
    // a mere difference below lets the loop go on.
    ASSERT_TRUE(st) << ops.name << " " << form << ", " << path_name(p) << ": " << st.error() << "\n" << text;
    EXPECT_TRUE(ops.equal(back.get(), record)) << ops.name << " " << form << ", " << path_name(p) << "\n" << text
                                               << "\n  read: " << compact_of(ops, back.get())
                                               << "\n wrote: " << compact_of(ops, record);
  }
}

void expect_round_trip(const TypeOps& ops, const void* record) {
  const Status st = json::check_round_trip(ops, record);
  if (!st) {
    json::PrettyWriter w;
    ops.write(w, record);
    ADD_FAILURE() << ops.name << ": " << st.error() << "\n" << w.take();
  }
  // Runs even when the check above failed, so one test run reports on both the written forms and
  // the array form.
  expect_reads_back(ops, record, json::to_compact(array_form(ops, record)), "as array");
}

void expect_skips_read_as_defaults(const json::RecordTable& t, const void* defaults) {
  for (const json::FieldEntry& f : t.fields) {
    if (f.skip == json::Skip::Never) continue;
    EXPECT_TRUE(f.req == json::Req::No) << t.name << "." << f.key << " is skipped yet required";
    // The skip rule is tried on a default record: if it did not hold there, a writer could leave
    // out a value that a reader, finding no key, would not bring back.
    EXPECT_TRUE(f.skipped(defaults)) << t.name << "." << f.key << " is skipped at a value other than its default";
  }
}

}  // namespace velk::json_test
