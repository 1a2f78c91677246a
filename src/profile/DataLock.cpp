/*
 * Keeps named counters in GuardedInt values; setting creates the entry, while reading an unknown
 * name returns 0 without adding one.
 */
#include "profile/DataLock.h"

#include "engine/Context.h"

namespace tf {

DataLock& DataLock::Instance() {
    return Context::Current().Get<DataLock>();
}

void DataLock::setData(const std::string& name, int value) {
    values_[name].Set(value);
}

int DataLock::getData(const std::string& name) const {
    auto it = values_.find(name);
    return it == values_.end() ? 0 : it->second.Get();
}

}  // namespace tf
