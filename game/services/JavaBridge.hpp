// JavaBridge: the few calls into the phone's Java classes the game makes, as the Android layer provides them.
// The Android platform layer implements it over JNI; nothing on desktop or web does.
#pragma once
#include <memory>
#include <string>

namespace Skyvane {

class JavaBridge {
public:
    // A Java object the bridge keeps a global reference to.
    using Object = std::shared_ptr<void>;

    virtual ~JavaBridge() = default;
    // Static int field of a class named in Java form ("android.view.HapticFeedbackConstants").
    virtual int StaticInt(const std::string& className, const std::string& field) = 0;
    // Static object field of a class.
    virtual Object StaticObject(const std::string& className, const std::string& field) = 0;
    // Calls an instance method taking one Java int and returning a boolean.
    virtual bool CallBoolean(const Object& object, const std::string& method, int argument) = 0;
};

}  // namespace Skyvane
