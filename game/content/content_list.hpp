#pragma once
// One list of the catalogue. A rebuild makes a new list; whoever copied the old one (a screen
// built from it) keeps it whole, so walking a list stays safe while the catalogue is rebuilt.
#include <cstddef>
#include <memory>
#include <vector>

namespace Brawlmere {

template <typename T>
class ContentList {
public:
    using Record = std::shared_ptr<const T>;
    using Records = std::vector<Record>;

    ContentList() : records_(std::make_shared<const Records>()) {}
    explicit ContentList(Records records)
        : records_(std::make_shared<const Records>(std::move(records))) {}

    size_t size() const { return records_->size(); }
    bool empty() const { return records_->empty(); }
    // Positions come from saves and remote peers: anything outside the list reads as none.
    Record Find(long long position) const {
        return position >= 0 && static_cast<size_t>(position) < records_->size()
                   ? (*records_)[static_cast<size_t>(position)]
                   : nullptr;
    }
    const Record& operator[](size_t position) const { return (*records_)[position]; }
    const Records& records() const { return *records_; }
    typename Records::const_iterator begin() const { return records_->begin(); }
    typename Records::const_iterator end() const { return records_->end(); }

private:
    std::shared_ptr<const Records> records_;
};

}  // namespace Brawlmere
