#pragma once

#include <string>

// Listener of the store's answers (the shop). Every answer is ignored unless overridden.
class InAppManagerDelegate {
public:
    virtual ~InAppManagerDelegate() = default;
    virtual void onSuccess(const std::string& /*productId*/) {}
    virtual void onCancel() {}
    virtual void onLoad() {}
    virtual void onLoad(const std::string& /*priceList*/) {}
};
