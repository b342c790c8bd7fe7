#pragma once
// The heap of a program that makes one command per process.
namespace velk {

// The heap grows in one large step that the system may back with huge pages, and memory freed
// along the way stays for what comes next. Every new small page costs a fault, which was most of
// a design command's time. Its allocations start on a large-page boundary, the small pages
// below it left unwritten. In the address-sanitizer build, whose allocator maps each large block
// on its own, every large block is given huge pages instead.
void prepare_heap();

}  // namespace velk
