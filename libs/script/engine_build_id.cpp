/*
 * Finds the loaded ELF object that contains JS_NewContext and gives its GNU build id note as hex
 * text. dl_iterate_phdr passes each loaded object to look_at with one shared Search, until the
 * callback returns 1. The id stays empty when no object holds the address or the holder has no
 * such note.
 */
#include "script/engine_build_id.h"

#include <elf.h>
#include <link.h>

#include <cstdint>
#include <cstring>

#include <js/Context.h>

namespace velk {

namespace {

struct Search {
  std::uintptr_t address = 0;  // a function of the engine's library
  std::string id;
};

// The build id note of the loaded object, when the address lies in one of its loaded segments.
int look_at(dl_phdr_info* info, std::size_t, void* data) {
  auto& search = *static_cast<Search*>(data);
  bool holds = false;
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr)& h = info->dlpi_phdr[i];
    const std::uintptr_t start = info->dlpi_addr + h.p_vaddr;
    if (h.p_type == PT_LOAD && search.address >= start && search.address < start + h.p_memsz) holds = true;
  }
  if (!holds) return 0;
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr)& h = info->dlpi_phdr[i];
    if (h.p_type != PT_NOTE) continue;
    const auto* at = reinterpret_cast<const unsigned char*>(info->dlpi_addr + h.p_vaddr);
    const unsigned char* end = at + h.p_memsz;
    while (at + sizeof(ElfW(Nhdr)) <= end) {
      ElfW(Nhdr) note;
      std::memcpy(&note, at, sizeof note);
      const unsigned char* name = at + sizeof note;
      // Name and descriptor are each padded to four bytes: after the 12-byte header, a 4-byte name
      // and a 20-byte descriptor put the next note 36 bytes on.
      const unsigned char* desc = name + ((note.n_namesz + 3) & ~3u);
      at = desc + ((note.n_descsz + 3) & ~3u);
      if (at > end) break;
      if (note.n_type == NT_GNU_BUILD_ID && note.n_namesz == 4 && std::memcmp(name, "GNU", 4) == 0) {
        static constexpr char digits[] = "0123456789abcdef";
        for (std::uint32_t k = 0; k < note.n_descsz; ++k) {
          search.id += digits[desc[k] >> 4];
          search.id += digits[desc[k] & 15];
        }
        return 1;
      }
    }
  }
  // The holder is found, so the search ends even without an id.
  return 1;
}

}  // namespace

std::string engine_build_id() {
  Search search{.address = reinterpret_cast<std::uintptr_t>(&JS_NewContext)};
  dl_iterate_phdr(look_at, &search);
  return search.id;
}

}  // namespace velk
