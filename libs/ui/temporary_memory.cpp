/*
 * Gives each ImGui context its own memory, made on first use and erased by a shutdown hook. The
 * map is thread-local, so a context must be used and destroyed on the same thread.
 */
#include "ui/temporary_memory.h"

#include <imgui_internal.h>

#include <memory>
#include <unordered_map>

namespace velk::ui {

namespace {
std::unordered_map<ImGuiContext*, std::unique_ptr<IdMemory>>& memories_of_contexts() {
  thread_local std::unordered_map<ImGuiContext*, std::unique_ptr<IdMemory>> memories;
  return memories;
}

void forget_context_memory(ImGuiContext* context, ImGuiContextHook*) { memories_of_contexts().erase(context); }
}  // namespace

IdMemory& temporary_memory() {
  ImGuiContext* context = ImGui::GetCurrentContext();
  // A context seen for the first time gets a null entry here, so its hook is added just once.
  std::unique_ptr<IdMemory>& memory = memories_of_contexts()[context];
  if (!memory) {
    memory = std::make_unique<IdMemory>();
    ImGuiContextHook hook;
    hook.Type = ImGuiContextHookType_Shutdown;
    hook.Callback = forget_context_memory;
    ImGui::AddContextHook(context, &hook);
  }
  return *memory;
}

}  // namespace velk::ui
