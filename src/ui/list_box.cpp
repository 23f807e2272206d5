#include "ui/list_box.h"

#include "ui/case_fold.h"

namespace ui {

std::string_view ListBox::entry(int32_t i) const {
  if (i < 0 || i >= entries_.size()) return {};
  return entries_.at(i);
}

void ListBox::entriesChanged() {
  foldedIndex_.reset();
  notifyView(Property::Entries);
}

void ListBox::addItem(std::string_view text) {
  entries_.append(text);
  if (foldedIndex_) foldedIndex_->try_emplace(foldCase(text), entries_.size() - 1);
  notifyView(Property::Entries);
}

void ListBox::insertItem(int32_t i, std::string_view text) {
  if (i < 0 || i > entries_.size()) return;
  entries_.insert(i, text);
  if (listIndex_ >= i) ++listIndex_;
  entriesChanged();
}

void ListBox::removeItem(int32_t i) {
  if (i < 0 || i >= entries_.size()) return;
  entries_.erase(i);
  if (listIndex_ == i)
    listIndex_ = -1;
  else if (listIndex_ > i)
    --listIndex_;
  entriesChanged();
}

void ListBox::clear() {
  entries_.clear();
  listIndex_ = -1;
  entriesChanged();
}

void ListBox::assignEntries(StringList entries) {
  entries_ = std::move(entries);
  listIndex_ = -1;
  entriesChanged();
}

void ListBox::setEntry(int32_t i, std::string_view text) {
  if (i == entries_.size()) {
    addItem(text);
    return;
  }
  if (i < 0 || i > entries_.size()) return;
  entries_.set(i, text);
  entriesChanged();
}

void ListBox::setListIndex(int32_t i) {
  if (i < -1 || i >= entries_.size()) i = -1;
  if (i == listIndex_) return;
  listIndex_ = i;
  notifyView(Property::Selection);
  Click.raise();
}

int32_t ListBox::findExact(std::string_view text) const {
  if (!foldedIndex_) {
    foldedIndex_ = std::make_unique<std::unordered_map<std::string, int32_t>>();
    foldedIndex_->reserve(static_cast<size_t>(entries_.size()));
    for (int32_t i = 0; i < entries_.size(); ++i)
      foldedIndex_->try_emplace(foldCase(entries_.at(i)), i);
  }
  const auto found = foldedIndex_->find(foldCase(text));
  return found == foldedIndex_->end() ? -1 : found->second;
}

}  // namespace ui
