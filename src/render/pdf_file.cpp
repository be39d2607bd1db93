// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2025-2026 Équipe Duvara <duvara@example.org>
#include "render/pdf_file.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSaveFile>

namespace render {

namespace {

// A fixed hexadecimal digit string of `length` drawn from the seed: the
// same seed, the same digits (splitmix64).
QByteArray HexFromSeed(std::uint64_t seed, int length) {
  QByteArray digits;
  std::uint64_t state = seed;
  while (digits.size() < length) {
    state += 0x9e3779b97f4a7c15ull;
    std::uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    z ^= z >> 31;
    digits += QByteArray::number(qulonglong(z), 16).rightJustified(16, '0');
  }
  return digits.left(length);
}

// Replaces every match of the pattern's first group with `make(match text)`,
// which keeps its length, so that the offsets of the file's cross-reference
// table stay right.
template <typename Make>
void ReplaceEach(QByteArray& pdf, const char* pattern, Make make) {
  const QRegularExpression re(QString::fromLatin1(pattern));
  // Latin-1 keeps one character per byte, so positions in the text are
  // positions in the file.
  const QString text = QString::fromLatin1(pdf);
  for (auto it = re.globalMatch(text); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    const QByteArray replacement = make(m.captured(1).toLatin1());
    if (replacement.size() != m.capturedLength(1)) continue;
    pdf.replace(m.capturedStart(1), m.capturedLength(1), replacement);
  }
}

}  // namespace

QByteArray ReproduciblePdf(QByteArray pdf, std::uint64_t seed) {
  // Dates: "D:20261216140312+01'00'" in the document information, and
  // "2026-12-16T14:03:12+01:00" in the XML metadata. The date becomes the
  // start of 2000, in universal time, written at the length it had.
  const auto fixedDate = [](const QByteArray& date) {
    QByteArray fixed = date;
    for (int i = 0; i < fixed.size(); ++i) {
      if (fixed[i] >= '0' && fixed[i] <= '9') fixed[i] = '0';
    }
    const QByteArray head =
        date.contains('-') ? QByteArray("2000-01-01T00:00:00") : QByteArray("20000101000000");
    fixed.replace(0, std::min(head.size(), fixed.size()), head.left(fixed.size()));
    return fixed;
  };
  ReplaceEach(pdf, R"(/CreationDate \(D:([0-9]{14}[^)]*)\))", fixedDate);
  ReplaceEach(pdf, R"(/ModDate \(D:([0-9]{14}[^)]*)\))", fixedDate);
  ReplaceEach(pdf, R"(<xmp:(?:CreateDate|ModifyDate|MetadataDate)>([^<]+)<)", fixedDate);
  // Identifiers: the UUIDs of the metadata and the trailer's /ID pair. One
  // identifier written twice gets one replacement, so that the file still
  // says the same thing.
  QHash<QByteArray, QByteArray> replaced;
  std::uint64_t next = 0;
  const auto fixedId = [&](const QByteArray& id) {
    const QByteArray key = id.toLower().replace('-', QByteArray());
    auto it = replaced.find(key);
    if (it == replaced.end()) it = replaced.insert(key, HexFromSeed(seed * 31 + ++next, 32));
    QByteArray out;
    int from = 0;
    for (const char c : id) out += c == '-' ? '-' : it.value().at(from++ % 32);
    return out;
  };
  ReplaceEach(pdf, R"((?:uuid:|DocumentID>|InstanceID>)([0-9a-fA-F-]{32,36}))", fixedId);
  ReplaceEach(pdf, R"(/ID\s*\[\s*<([0-9a-fA-F]+)>)", fixedId);
  ReplaceEach(pdf, R"(/ID\s*\[\s*<[0-9a-fA-F]+>\s*<([0-9a-fA-F]+)>)", fixedId);
  return pdf;
}

PdfOutcome WritePdf(const QString& path, const PdfSetup& setup, const PdfPainter& paint) {
  // The document is made in memory, then written beside the target and
  // renamed only once complete, so that a failure never leaves half a file.
  QByteArray bytes;
  // The writer keeps its fonts in a hash and writes them in the hash's
  // order, which a random seed changes from run to run: a reproducible
  // document is made with the fixed seed. Hashes keep the seed they were
  // made with, so the rest of the program is left alone.
  struct FixedHashSeed {
    explicit FixedHashSeed(bool on) : on_(on) {
      if (on_) QHashSeed::setDeterministicGlobalSeed();
    }
    ~FixedHashSeed() {
      if (on_) QHashSeed::resetRandomGlobalSeed();
    }
    bool on_;
  } fixedSeed(setup.reproducibleFrom.has_value());
  {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageOrientation(setup.orientation);
    writer.setPageMargins(setup.margins, QPageLayout::Millimeter);
    writer.setResolution(setup.resolution);
    writer.setTitle(setup.title);
    writer.setCreator(QStringLiteral("Duvara"));
    if (!paint(writer)) return PdfOutcome::NotPainted;
  }
  if (bytes.isEmpty()) return PdfOutcome::NotPainted;
  if (setup.reproducibleFrom) bytes = ReproduciblePdf(std::move(bytes), *setup.reproducibleFrom);

  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return PdfOutcome::CannotOpen;
  if (file.write(bytes) != bytes.size() || file.error() != QFileDevice::NoError) {
    file.cancelWriting();
    return PdfOutcome::CannotWrite;
  }
  if (!file.commit()) return PdfOutcome::CannotCommit;
  return PdfOutcome::Written;
}

QString SheetPageNumber(int page, int pages, bool key) {
  const QString number = QStringLiteral("page %1 sur %2").arg(page).arg(pages);
  return key ? QStringLiteral("Corrigé — ") + number : number;
}

void DrawPageFooter(QPainter& p, const QString& left, const QString& right) {
  QPaintDevice* device = p.device();
  const double perMm = device->logicalDpiY() / 25.4;
  QFont small(QStringLiteral("DejaVu Sans"));
  small.setStyleHint(QFont::SansSerif);
  small.setStyleStrategy(QFont::PreferNoShaping);
  small.setPointSizeF(7);
  p.save();
  p.setFont(small);
  p.setPen(QColor(90, 90, 90));
  const double baseline = device->height() - 1.5 * perMm;
  p.drawText(QPointF(0, baseline), left);
  const QFontMetricsF metrics(small, device);
  p.drawText(QPointF(device->width() - metrics.horizontalAdvance(right), baseline), right);
  p.restore();
}

}  // namespace render
