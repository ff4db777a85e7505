// The application as shipped, trusting one more certificate: the PEM file named by
// QV_TEST_TRUSTED_CERTIFICATE. The whole-application tests speak to their own HTTPS server on
// 127.0.0.1 through it. Built only with the tests; the shipped executable has no such door.
#include "app/app_main.h"
#include "core/http/http.h"

#include <QCoreApplication>
#include <QSslCertificate>

namespace {
// Once the application object exists, so the network client is made on its thread.
void trustTestCertificate()
{
    const QString path = qEnvironmentVariable("QV_TEST_TRUSTED_CERTIFICATE");
    if (!path.isEmpty())
        Http::setTestTrustedCertificates(QSslCertificate::fromPath(path));
}
} // namespace
Q_COREAPP_STARTUP_FUNCTION(trustTestCertificate)

int main(int argc, char *argv[])
{
    return appMain(argc, argv);
}
