#pragma once
// The platform's open-URL service on Android: each link the game opens goes
// to the host activity's static openLink(String) (AppActivity.java), which
// holds it at the parental gate and opens it only after a right answer.

#include <jni.h>

#include <string>

#include "engine/jni_jvm.h"
#include "engine/services.h"

namespace androidhost {

constexpr char kOpenLinkMethod[] = "openLink";
constexpr char kOpenLinkSignature[] = "(Ljava/lang/String;)V";

class JavaLinkOpener : public engine::UrlOpener {
public:
    // Looks the method up with `env`, where the app's class loader applies
    // (JNI_OnLoad), and keeps the class for every thread; `bridge` gives each
    // call its thread's env. A class or method not found: one log line, and
    // no link opens.
    JavaLinkOpener(JNIEnv* env, const engine::JvmJniBridge& bridge, const std::string& activityClass);
    ~JavaLinkOpener() override;
    JavaLinkOpener(const JavaLinkOpener&) = delete;
    JavaLinkOpener& operator=(const JavaLinkOpener&) = delete;

    bool ready() const { return method_ != nullptr; }
    // Printable ASCII only: the game's links are, and JNI's strings take
    // nothing else as they stand.
    void openUrl(const std::string& url) override;

private:
    const engine::JvmJniBridge& bridge_;
    jclass class_ = nullptr;  // a global reference
    jmethodID method_ = nullptr;
};

}  // namespace androidhost
