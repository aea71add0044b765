#pragma once
#include "support/TestDatabase.h"

#include "components/StationComponents.h"
#include "platform/db/Connection.h"
#include "shared/modGlobals.h"

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <memory>

// A small drawing of one colour, stored as the heart diagram stores its picture (a bitmap).
inline QByteArray DiagramPictureOf(QColor colour)
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

// The demo hospital with the station parameters read and the code search at hand, as after
// start-up; windows left open by a test are gone before the next.
class ProcedureReportTest : public DbTest {
protected:
    void SetUp() override;
    void TearDown() override;
    static void closeAll();
    QString text(const QString& houseSql, const QVariantList& params = {})
    {
        return DbValue::text(conn().scalar(houseSql, params));
    }

private:
    std::unique_ptr<clsCodeSearch> m_search;
};
