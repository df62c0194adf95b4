#include "platform/QtHost.h"

#include "support/ModalGuard.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QApplication>

#include <string>

// A real message box of the Qt host that nobody answers holds the test in its event loop: the
// guard fails the test, naming the box, and closes it, and the host gives the box's Escape answer.
TEST(ModalGuardTest, AMessageBoxNobodyAnswersIsClosedAtTheLimitAndFailsTheTest)
{
    MessageRequest request;
    request.title = QStringLiteral("Unanswered");
    request.message = QStringLiteral("Nobody clicks here");
    request.cancelButton = QStringLiteral("Cancel");
    ::testing::TestPartResultArray failures;
    MessageAnswer answer = MessageAnswer::Action;
    {
        const ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        const ModalGuard guard(100);
        QtHost host;
        answer = host.message(request);
        EXPECT_TRUE(guard.hasExpired());
        EXPECT_TRUE(ModalGuard::expired());
    }
    EXPECT_FALSE(ModalGuard::expired());
    EXPECT_EQ(answer, MessageAnswer::Cancel);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    ASSERT_EQ(failures.size(), 1);
    const std::string message = failures.GetTestPartResult(0).message();
    for (const char* expected :
         {"did not end within 0 s", "modal: QMessageBox \"Unanswered\": Nobody clicks here",
          "closed: QMessageBox"})
        EXPECT_NE(message.find(expected), std::string::npos) << expected << " in " << message;
}

// A test that ends in time is not touched.
TEST(ModalGuardTest, ATestThatEndsInTimeIsNotFailed)
{
    const ModalGuard guard;
    EXPECT_FALSE(guard.hasExpired());
    EXPECT_FALSE(ModalGuard::expired());
    EXPECT_TRUE(guard.report().isEmpty());
}
