/*
 * Runs the bridge against a real JVM in both directions. The fixture starts the JVM with the Java
 * test classes on its class path, then host runs static methods of HostThreads, which call the
 * native entry points. Their effects wait until the test steps a frame, as they do in the game. In
 * the other direction demoClass functions call Java, and the Java side notes each call in HostLog,
 * which hostLog reads back as one text. The library has to be loaded before any value is pushed.
 */
#include "bridge/demo_class.h"
#include "platform/engine/engine.h"
#include "platform/store/user_default.h"
#include "state/globals.h"

#include <gtest/gtest.h>
#include <jni.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

#if defined(__SANITIZE_ADDRESS__)
// A constant and not an #if around the code, so the JVM start-up is compiled in both kinds of
// build.
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

const std::string kPackage = QUILL_HOST_PACKAGE;

// The host as a JVM: the Java stand-ins of the bridge class and of the host classes, and the
// game library loaded the way the host loads it.
class HostJvm : public ::testing::Test {
  protected:
    // A skip or a failed assertion here keeps the test body from running, but TearDown still runs.
    void SetUp() override {
        if (kSanitized) {
            GTEST_SKIP() << "a JVM inside an AddressSanitizer process is unreliable";
        }
        std::string classPath = std::string("-Djava.class.path=") + QUILL_BRIDGE_JVM_CLASSPATH;
        JavaVMOption options[3] = {};
        // The option holds a raw pointer into classPath, so that string has to outlive
        // JNI_CreateJavaVM.
        options[0].optionString = classPath.data();
        // -Xrs makes the JVM use fewer operating system signals, which it shares with the test
        // process; -Xcheck:jni adds checks on the JNI calls made. The casts are needed because
        // optionString is a plain char pointer.
        options[1].optionString = const_cast<char*>("-Xrs");
        options[2].optionString = const_cast<char*>("-Xcheck:jni");
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = 3;
        args.options = options;
        // On success this thread is attached to the JVM and env belongs to it; a JNIEnv must not
        // be used from another thread. As args starts zeroed, ignoreUnrecognized is off and an
        // unknown option makes the call fail.
        ASSERT_EQ(JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args), JNI_OK);

        std::string pattern =
            (std::filesystem::temp_directory_path() / "bridge-jvm-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in place, so pattern holds the real folder name afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        store::UserDefault::setFolder(folder.string());
        engine::setLogEcho(false);
        director()->runWithScene(engine::Scene::create());
    }

    void TearDown() override {
        // The path is still empty if SetUp stopped before the folder was made.
        if (!folder.empty()) {
            std::filesystem::remove_all(folder);
        }
    }

    static engine::Director* director() { return engine::Director::getInstance(); }

    // A missing class is noted as a failure and returned as null, because an assertion that
    // returns early cannot be used in a function with a result.
    jclass hostClass(const char* simpleName) {
        jclass found = env->FindClass((kPackage + "/" + simpleName).c_str());
        EXPECT_NE(found, nullptr) << simpleName;
        return found;
    }

    // Runs a static void method of the host driver, passing a string when one is given.
    void host(const char* method, const char* argument = nullptr) {
        jclass threads = hostClass("HostThreads");
        ASSERT_NE(threads, nullptr);
        if (argument != nullptr) {
            // The signature is part of the lookup: a method taking no argument is not found under
            // the String form, nor the other way round.
            jmethodID id = env->GetStaticMethodID(threads, method, "(Ljava/lang/String;)V");
            ASSERT_NE(id, nullptr) << method;
            jstring text = env->NewStringUTF(argument);
            env->CallStaticVoidMethod(threads, id, text);
            checkNoThrow(method);
            env->DeleteLocalRef(text);
        } else {
            jmethodID id = env->GetStaticMethodID(threads, method, "()V");
            ASSERT_NE(id, nullptr) << method;
            env->CallStaticVoidMethod(threads, id);
            checkNoThrow(method);
        }
        // Local references are normally freed when a native method returns to Java. This thread
        // never came from Java, so they would pile up if not deleted.
        env->DeleteLocalRef(threads);
    }

    // Prints the Java exception and clears it, since most JNI calls are not allowed while one is
    // pending and later steps would suffer from it.
    void checkNoThrow(const char* method) {
        if (env->ExceptionCheck()) {
            env->ExceptionDescribe();
            env->ExceptionClear();
            ADD_FAILURE() << "HostThreads." << method << " threw";
        }
    }

    // Returns the text of the host's log, or an empty string after noting a failure. The
    // characters are copied into out before they are released, as the pointer is not valid after
    // that.
    std::string hostLog() {
        jclass log = hostClass("HostLog");
        jmethodID joined = env->GetStaticMethodID(log, "joined", "()Ljava/lang/String;");
        auto text = static_cast<jstring>(env->CallStaticObjectMethod(log, joined));
        if (env->ExceptionCheck() || text == nullptr) {
            env->ExceptionClear();
            ADD_FAILURE() << "HostLog.joined failed";
            return "";
        }
        const char* chars = env->GetStringUTFChars(text, nullptr);
        std::string out(chars);
        env->ReleaseStringUTFChars(text, chars);
        env->DeleteLocalRef(text);
        env->DeleteLocalRef(log);
        return out;
    }

    // One JVM per process: JNI cannot make a second.
    static inline JavaVM* vm = nullptr;
    // Shared by the whole process like the JVM itself, and bound to the thread that created it.
    static inline JNIEnv* env = nullptr;
    std::filesystem::path folder;
};

TEST_F(HostJvm, EntryPointsCalledFromJavaThreadsReachTheGameAndGameCallsReachTheHost) {
    host("load", QUILL_NATIVE_LIBRARY);
    host("pushValues");
    // The Java threads have already made their calls, yet nothing may change until the engine
    // steps a frame.
    EXPECT_EQ(MoreAppPath, "");
    director()->stepFrame();

    EXPECT_EQ(MoreAppPath, "/sdcard/promo/more.png");
    EXPECT_TRUE(isMoreAppShowFromService);
    EXPECT_TRUE(isshowFullAdAtLevelScreenFromService);
    EXPECT_TRUE(FullAdClosed);
    EXPECT_EQ(ScalePixels, 100.0f);
    EXPECT_EQ(MoreAppImgPath, (std::vector<std::string>{"p1", "", "p3"}));
    EXPECT_EQ(MoreAppImgUrl, (std::vector<std::string>{"u1"}));
    EXPECT_TRUE(MoreAppBTNImgPath.empty());
    EXPECT_EQ(MoreAppBTNImgUrl, (std::vector<std::string>{"b1", "b2"}));
    // Two extras set the first two rates to 5 and 6, and the third keeps its starting value of 3.
    EXPECT_EQ(MoreAppExtras, (std::vector<int>{5, 6}));
    EXPECT_EQ(MoreInterstitialDisplayRate, 5);
    EXPECT_EQ(MoreInterstitialRefreshRate, 6);
    EXPECT_EQ(MoreBTNRefreshRate, 3);
    EXPECT_EQ(
        engine::FileUtils::getInstance()->getSearchPaths().front().rfind("/mnt/obb/quill/QEV", 0),
        0u);
    // The instance is dropped so that the flags below are read back from the store folder.
    store::UserDefault::destroyInstance();
    EXPECT_TRUE(store::UserDefault::getInstance()->getBoolForKey("isObbLoaded"));
    EXPECT_TRUE(store::UserDefault::getInstance()->getBoolForKey("isAdColonyAdAvailable"));
    ASSERT_EQ(engine::getMessageBoxes().size(), 1u);
    EXPECT_EQ(engine::getMessageBoxes()[0].text, "AdColony ad Available");

    host("pause");
    director()->stepFrame();
    EXPECT_TRUE(director()->isPaused());
    // The resume is posted while the director is paused, so the next step must run posted work
    // even then.
    host("resume");
    director()->stepFrame();
    EXPECT_FALSE(director()->isPaused());

    // These calls run on the test's own thread, which is attached to the JVM, and reach Java
    // without a frame being stepped.
    demoClass::QEVPromotion_ShowMoreButton();
    demoClass::QEVPromotion_HideMoreButton();
    demoClass::QEVPromotion_ShowHomeScreenPopup(true);
    demoClass::QEVPromotion_ShowHomeScreenPopup(false);
    demoClass::Show_Banner();
    demoClass::Hide_Banner();
    demoClass::ShowFullScreenAd();
    demoClass::setMultiTouchOn(true);
    demoClass::setMultiTouchOn(false);
    demoClass::My_LanguageCodeIs(13);
    demoClass::getInstance();
    demoClass::MoreAppBTNOnClickListener(false);
    // Checked before the log is read, because reading it calls into Java and must not start with
    // an exception pending.
    EXPECT_FALSE(env->ExceptionCheck());
    // One line per call in the order made, so a missing, doubled or swapped call shows up. The
    // argument follows the method name, as in "call_multilang 13", and a false tap is expected to
    // arrive at MoreAppBTNOnClickListenerF.
    EXPECT_EQ(hostLog(),
              "AppActivity.showMore\n"
              "AppActivity.hideMore\n"
              "AppActivity.mainScreenTrue\n"
              "AppActivity.mainScreenFalse\n"
              "AppActivity.adshow\n"
              "AppActivity.adhide\n"
              "QEVActivity.showInterstitialAd\n"
              "GameSurfaceView.multitouchon\n"
              "GameSurfaceView.multitouchoff\n"
              "AppActivity.call_multilang 13\n"
              "AppActivity.getInstance\n"
              "AppActivity.MoreAppBTNOnClickListenerF");
}

}  // namespace
