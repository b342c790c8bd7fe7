#pragma once
// For the tests of record forms: one JSON text read on every source a record can come from, what
// such a read gives as a text to compare, the array form of a record, and the checks that a record
// reads back from what was written and that every key a writer leaves out reads back as it was.
// The templates here only name the type; the work is in sources.cpp, compiled once.
#include <span>
#include <string>
#include <string_view>

#include "core/json/json.h"
#include "core/json/testing/read_paths.h"
#include "core/json/testing/round_trip.h"
#include "core/json/testing/types.h"

namespace velk::json_test {

using json::test_paths::Path;
using json::test_paths::path_name;
using json::test_paths::read_on;

// The four sources a record is read from in a project: a parsed value, buffered content made from
// it, buffered content parsed from the text, and the text read while it is parsed.
inline constexpr Path all_paths[] = {Path::Value, Path::Content, Path::ContentFromText, Path::Text};
// The sources a JSON text is read through as it stands: parsed into a value, parsed into buffered
// content, and read while it is parsed.
inline constexpr Path text_paths[] = {Path::Value, Path::ContentFromText, Path::Text};

// The text reader's errors end with their position; the tests compare the message alone.
std::string error_of(Path p, std::string e);

// "ok" or the error.
std::string outcome(const TypeOps& ops, Path p, std::string_view text);
template <class T>
std::string outcome(Path p, std::string_view text) {
  return outcome(ops_of<T>(), p, text);
}

// What a successful read must give in compact_outcome's terms.
template <class T>
std::string ok(const T& record) {
  return compact_of(ops_of<T>(), &record);
}

// The record's compact text, or the error.
std::string compact_outcome(const TypeOps& ops, Path p, std::string_view text);
template <class T>
std::string compact_outcome(Path p, std::string_view text) {
  return compact_outcome(ops_of<T>(), p, text);
}

// Reads `text` on every source and expects the same record from each; the first one read is left
// in `first`.
void read_everywhere(const TypeOps& ops, std::string_view text, void* first);
template <class T>
T read_everywhere(std::string_view text) {
  T first{};
  read_everywhere(ops_of<T>(), text, &first);
  return first;
}

// The array form of a value: records as the arrays of their fields by position, every field
// written, nested records too (a tree node with its tag first); documents that come only as
// objects stay objects, with their sections in the array form.
json::Value array_form(const TypeOps& ops, const void* v);
template <class T>
json::Value array_form(const T& v) {
  return array_form(ops_of<T>(), &v);
}

// Reads `text` on each of `sources` and expects `record` back from every one.
void expect_reads_back(const TypeOps& ops, const void* record, const std::string& text, std::string_view form,
                       std::span<const Path> sources = all_paths);
template <class R>
void expect_reads_back(const R& record, const std::string& text, std::string_view form,
                       std::span<const Path> sources = all_paths) {
  expect_reads_back(ops_of<R>(), &record, text, form, sources);
}

// The record written in every form reads back equal from every source, and so does its array form.
void expect_round_trip(const TypeOps& ops, const void* record);
template <class R>
void expect_round_trip(const R& record) {
  expect_round_trip(ops_of<R>(), &record);
}

// A key left out by a writer must read back as the value that was left out.
void expect_skips_read_as_defaults(const json::RecordTable& t, const void* defaults);
template <class R>
void expect_skips_read_as_defaults() {
  const R defaults{};
  expect_skips_read_as_defaults(json::record_table<R>(), &defaults);
}

}  // namespace velk::json_test
