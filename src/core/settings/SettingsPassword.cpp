#include "core/settings/SettingsPassword.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>

#include "platform/afx/StringHelpers.h"

namespace {

const char kPrefix[] = "pbkdf2-sha256";
constexpr int kIterations = 20000;
constexpr int kSaltBytes = 16;

QByteArray Utf8(const CString& s) {
  const std::string u = AfxWideToUtf8(s.GetString());
  return QByteArray(u.data(), static_cast<qsizetype>(u.size()));
}

// PBKDF2 with HMAC-SHA-256, one 32-byte block.
QByteArray Pbkdf2(const QByteArray& password, const QByteArray& salt, int iterations) {
  QMessageAuthenticationCode mac(QCryptographicHash::Sha256, password);
  mac.addData(salt);
  mac.addData(QByteArray::fromHex("00000001"));
  QByteArray u = mac.result();
  QByteArray out = u;
  for (int i = 1; i < iterations; ++i) {
    mac.reset();
    mac.addData(u);
    u = mac.result();
    for (int k = 0; k < out.size(); ++k) out[k] = static_cast<char>(out[k] ^ u[k]);
  }
  return out;
}

bool SameBytes(const QByteArray& a, const QByteArray& b) {
  if (a.size() != b.size()) return false;
  unsigned char diff = 0;
  for (qsizetype i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
  return diff == 0;
}

}  // namespace

CString MakeSettingsPasswordRecord(const CString& password) {
  if (password.IsEmpty()) return CString();
  QByteArray salt(kSaltBytes, '\0');
  for (int i = 0; i < kSaltBytes; ++i) salt[i] = static_cast<char>(QRandomGenerator::system()->bounded(256));
  const QByteArray hash = Pbkdf2(Utf8(password), salt, kIterations);
  const QString record = QString("%1$%2$%3$%4")
                             .arg(kPrefix)
                             .arg(kIterations)
                             .arg(QString::fromLatin1(salt.toHex()))
                             .arg(QString::fromLatin1(hash.toHex()));
  return CString(record.toStdWString().c_str());
}

bool IsLegacySettingsPassword(const CString& stored) {
  return !stored.IsEmpty() && stored.Left(static_cast<int>(sizeof kPrefix)) != CString(kPrefix) + L"$";
}

bool SettingsPasswordMatches(const CString& entered, const CString& stored) {
  if (stored.IsEmpty()) return entered.IsEmpty();
  if (IsLegacySettingsPassword(stored)) return SameBytes(Utf8(entered), Utf8(stored));
  const QStringList parts = QString::fromStdWString(stored.GetString()).split('$');
  if (parts.size() != 4) return false;
  bool ok = false;
  const int iterations = parts[1].toInt(&ok);
  if (!ok || iterations < 1 || iterations > 10000000) return false;
  const QByteArray salt = QByteArray::fromHex(parts[2].toLatin1());
  const QByteArray hash = QByteArray::fromHex(parts[3].toLatin1());
  if (salt.isEmpty() || hash.size() != 32) return false;
  return SameBytes(Pbkdf2(Utf8(entered), salt, iterations), hash);
}
