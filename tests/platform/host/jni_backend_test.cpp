/*
 * These tests run the JNI backend against a real JVM and a small Java probe class whose static
 * fields show which calls arrived. The build has to provide JNI and a class path, otherwise the
 * whole body is left out. One JVM is started on first use and shared by the tests, so the probe's
 * state carries over from one to the next. The test thread is attached throughout, while one test
 * calls from a thread that is not.
 */
#include "platform/host/jni_backend.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

#if defined(QUILL_HAVE_JNI) && defined(QUILL_HOST_TEST_CLASSPATH)

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

constexpr const char* kProbe = "quilltest/HostProbe";

// One JVM per process: JNI cannot create a second one after the first.
JavaVM* testVm() {
    // A function-local static runs the start-up once, and a failed start is remembered as null,
    // which SetUp turns into a test failure.
    static JavaVM* vm = [] {
        std::string classPath = std::string("-Djava.class.path=") + QUILL_HOST_TEST_CLASSPATH;
        JavaVMOption options[2] = {};
        options[0].optionString = classPath.data();
        // Has the JVM make less use of operating system signals, leaving more of them to the test
        // process.
        options[1].optionString = const_cast<char*>("-Xrs");
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = 2;
        args.options = options;
        // An option the JVM does not recognise makes its creation fail instead of being passed
        // over.
        args.ignoreUnrecognized = JNI_FALSE;
        JavaVM* created = nullptr;
        JNIEnv* env = nullptr;
        if (JNI_CreateJavaVM(&created, reinterpret_cast<void**>(&env), &args) != JNI_OK) {
            return static_cast<JavaVM*>(nullptr);
        }
        return created;
    }();
    return vm;
}

class JniBackendTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (kSanitized) {
            GTEST_SKIP() << "a JVM inside an AddressSanitizer process is unreliable";
        }
        vm = testVm();
        ASSERT_NE(vm, nullptr) << "could not start the JVM";
        // This works because the thread that creates a JVM is attached to it; the tests must
        // therefore run on that same thread.
        ASSERT_EQ(vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6), JNI_OK);
        probe = env->FindClass(kProbe);
        ASSERT_NE(probe, nullptr);
    }
    void TearDown() override {
        // TearDown also runs after a skipped or failed SetUp, when either pointer may still be
        // null.
        if (env != nullptr && probe != nullptr) {
            env->DeleteLocalRef(probe);
        }
    }

    // The Java counter is never set back, so tests compare it with a value read beforehand and not
    // with a fixed number.
    int pings() {
        jfieldID field = env->GetStaticFieldID(probe, "pings", "I");
        return env->GetStaticIntField(probe, field);
    }

    std::string stringField(const char* name) {
        jfieldID field = env->GetStaticFieldID(probe, name, "Ljava/lang/String;");
        auto value = static_cast<jstring>(env->GetStaticObjectField(probe, field));
        if (value == nullptr) {
            // A marker for a null field keeps it apart from the empty string, which one test
            // passes on purpose.
            return "<null>";
        }
        const char* chars = env->GetStringUTFChars(value, nullptr);
        // The characters are copied before the release, as the pointer is not valid after it.
        std::string out(chars);
        env->ReleaseStringUTFChars(value, chars);
        env->DeleteLocalRef(value);
        return out;
    }

    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    jclass probe = nullptr;
};

TEST_F(JniBackendTest, FoundMethodsAreCalledWithAndWithoutTheirString) {
    host::JniBackend backend(vm);
    const int before = pings();
    EXPECT_TRUE(backend.callStaticVoid({kProbe, "ping", "()V", std::nullopt}));
    EXPECT_EQ(pings(), before + 1);

    EXPECT_TRUE(backend.callStaticVoid({kProbe, "echo", "(Ljava/lang/String;)V", "13"}));
    EXPECT_EQ(stringField("lastText"), "13");
    // Bytes that are not UTF-8 arrive as replacement characters instead of upsetting the JVM.
    EXPECT_TRUE(backend.callStaticVoid({kProbe, "echo", "(Ljava/lang/String;)V",
                                        "a\xff"
                                        "b"}));
    EXPECT_EQ(stringField("lastText"),
              "a\xEF\xBF\xBD"
              "b");
    EXPECT_TRUE(backend.callStaticVoid({kProbe, "echo", "(Ljava/lang/String;)V", ""}));
    EXPECT_EQ(stringField("lastText"), "");
}

TEST_F(JniBackendTest, FailedLookupsAndThrowingMethodsDoNothingAndLeaveNoPendingException) {
    host::JniBackend backend(vm);
    // In turn: an unknown class, an unknown method, two signatures that do not match, an argument
    // for a method that takes none, and a method that throws.
    const host::HostCall failing[] = {
        {"quilltest/NoSuchClass", "ping", "()V", std::nullopt},
        {kProbe, "noSuchMethod", "()V", std::nullopt},
        {kProbe, "ping", "(I)V", std::nullopt},
        {kProbe, "echo", "()V", std::nullopt},
        {kProbe, "ping", "()V", "an argument the signature does not take"},
        {kProbe, "boom", "()V", std::nullopt},
    };
    const int before = pings();
    for (const auto& call : failing) {
        EXPECT_FALSE(backend.callStaticVoid(call)) << call.className << "." << call.method;
        // A Java exception left pending would make most later JNI calls on this thread invalid,
        // including the ones this test goes on to make.
        EXPECT_FALSE(env->ExceptionCheck()) << call.className << "." << call.method;
    }
    EXPECT_EQ(pings(), before);
    // A good call after all the failures shows that the backend and the thread's environment still
    // work.
    EXPECT_TRUE(backend.callStaticVoid({kProbe, "ping", "()V", std::nullopt}));
    EXPECT_EQ(pings(), before + 1);
}

TEST_F(JniBackendTest, AThreadTheJvmDoesNotKnowIsAttachedForTheCallAndDetachedAfter) {
    host::JniBackend backend(vm);
    const int before = pings();
    bool called = false;
    // Starts as JNI_OK so that the check for JNI_EDETACHED cannot pass unless the worker really
    // stored its result.
    jint stateAfter = JNI_OK;
    std::thread worker([&] {
        called = backend.callStaticVoid({kProbe, "ping", "()V", std::nullopt});
        JNIEnv* workerEnv = nullptr;
        stateAfter = vm->GetEnv(reinterpret_cast<void**>(&workerEnv), JNI_VERSION_1_6);
    });
    worker.join();
    EXPECT_TRUE(called);
    EXPECT_EQ(stateAfter, JNI_EDETACHED);
    EXPECT_EQ(pings(), before + 1);
}

// Counts the local references the backend makes and deletes, through a patched function table
// on this thread's JNIEnv.
struct LocalRefCounter {
    static inline int made = 0;
    static inline int deleted = 0;
    // Copy of the real function table, through which the replacements forward. It must be filled
    // before the patched table goes in.
    static inline JNINativeInterface_ original{};

    static jclass findClass(JNIEnv* env, const char* name) {
        jclass found = original.FindClass(env, name);
        // A failed lookup returns null and makes no reference, so it does not count.
        made += found != nullptr;
        return found;
    }
    static jstring newString(JNIEnv* env, const jchar* units, jsize length) {
        jstring text = original.NewString(env, units, length);
        made += text != nullptr;
        return text;
    }
    static void deleteLocalRef(JNIEnv* env, jobject ref) {
        deleted += ref != nullptr;
        original.DeleteLocalRef(env, ref);
    }
};

TEST_F(JniBackendTest, EveryLocalReferenceItMakesIsDeleted) {
    host::JniBackend backend(vm);
    const JNINativeInterface_* table = env->functions;
    LocalRefCounter::original = *table;
    JNINativeInterface_ patched = *table;
    patched.FindClass = &LocalRefCounter::findClass;
    patched.NewString = &LocalRefCounter::newString;
    patched.DeleteLocalRef = &LocalRefCounter::deleteLocalRef;
    LocalRefCounter::made = 0;
    LocalRefCounter::deleted = 0;
    // From here on, calls through this JNIEnv reach the counters. The patched table lives on this
    // function's stack, so the old pointer has to be put back before the function returns.
    env->functions = &patched;
    backend.callStaticVoid({kProbe, "ping", "()V", std::nullopt});
    backend.callStaticVoid({kProbe, "echo", "(Ljava/lang/String;)V", "text"});
    backend.callStaticVoid({kProbe, "boom", "()V", std::nullopt});
    backend.callStaticVoid({kProbe, "noSuchMethod", "()V", std::nullopt});
    backend.callStaticVoid({"quilltest/NoSuchClass", "ping", "()V", std::nullopt});
    env->functions = table;
    // ping, boom and noSuchMethod make one class reference each, echo makes a class and a string,
    // and the unknown class makes none: 1 + 2 + 1 + 1 + 0 = 5.
    EXPECT_EQ(LocalRefCounter::made, 5);
    EXPECT_EQ(LocalRefCounter::deleted, LocalRefCounter::made);
}

}  // namespace

#endif
