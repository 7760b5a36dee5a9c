/*
 * Opens a DOCX zip package from borrowed memory with libzip and serves its parts, relationships
 * and content types. open() sets one inflation budget that every later part() call draws down, so
 * the total of all parts read is bounded, not just each part. relationships(), mainPart() and
 * readContentTypes() all fetch their XML through part(), so they also spend budget and may set the
 * error string. Relationship targets and content-type part names go through resolvePartName, so
 * all of them compare as part names without a leading slash.
 */
#include "core/richtext/docx_package.h"

#include "core/richtext/docx_xml.h"

#include <QCoreApplication>
#include <QUrl>

#include <zip.h>

#include <algorithm>

namespace bw::docx {
namespace {

struct FileDeleter
{
    void operator()(zip_file_t *file) const { zip_fclose(file); }
};
using ZipFile = std::unique_ptr<zip_file_t, FileDeleter>;

struct SourceDeleter
{
    void operator()(zip_source_t *source) const { zip_source_free(source); }
};
using ZipSource = std::unique_ptr<zip_source_t, SourceDeleter>;

QString tr(const char *text)
{
    return QCoreApplication::translate("DocxReader", text);
}

// Gives the relationships part of a part: "word/document.xml" becomes
// "word/_rels/document.xml.rels". For an empty name lastIndexOf returns -1, so both halves are
// empty and the result is "_rels/.rels", which is what mainPart() reads.
QString relationshipsPartOf(const QString &partName)
{
    const qsizetype slash = partName.lastIndexOf(u'/');
    return partName.left(slash + 1) + QStringLiteral("_rels/") + partName.mid(slash + 1) +
           QStringLiteral(".rels");
}

} // namespace

// Matches only a whole last segment: the character before `name` must be a slash and the type must
// be longer than `name`, so a last segment that merely ends with `name` is not taken.
bool hasRelationshipType(const Relationship &relationship, QStringView name)
{
    const QStringView type(relationship.type);
    return type.endsWith(name) && type.size() > name.size() &&
           type.at(type.size() - name.size() - 1) == u'/';
}

// Percent-decodes the target and then walks its segments on top of the source part's folder:
// "media/a%20b.png" from "word/document.xml" gives "word/media/a b.png". A leading slash starts
// from the root instead. Empty and "." segments are dropped, and ".." removes one folder but never
// climbs above the root, so "../../x.xml" from "word/document.xml" gives "x.xml".
QString resolvePartName(const QString &sourcePart, const QString &target)
{
    const QString decoded = QUrl::fromPercentEncoding(target.toUtf8());
    QStringList segments;
    if (!decoded.startsWith(u'/')) {
        segments = sourcePart.split(u'/');
        segments.removeLast();
    }
    for (const QString &segment : decoded.split(u'/', Qt::SkipEmptyParts)) {
        if (segment == u"..") {
            if (!segments.isEmpty())
                segments.removeLast();
        } else if (segment != u".") {
            segments.append(segment);
        }
    }
    return segments.join(u'/');
}

void Package::ZipDeleter::operator()(::zip *archive) const
{
    zip_discard(archive);
}

Package::Package() = default;
Package::~Package() = default;

// Example budgets: a 2 MB input may inflate to 200 MB in all; 100 KB would give 10 MB, which is
// raised to the 64 MiB floor; 20 MB would give 2 GB, which is cut to the 1 GiB ceiling.
bool Package::open(QByteArrayView bytes)
{
    m_error.clear();
    m_budget = std::clamp(qint64(bytes.size()) * kBudgetPerInputByte, kMinimumBudget,
                          kMaximumBudget);
    zip_error_t error;
    zip_error_init(&error);
    // The source borrows the bytes (freep 0): the caller keeps them for our lifetime.
    ZipSource source(zip_source_buffer_create(bytes.data(), zip_uint64_t(bytes.size()), 0, &error));
    zip_error_fini(&error);
    if (!source) {
        m_error = tr("The file could not be opened as a zip package.");
        return false;
    }
    zip_error_init(&error);
    zip_t *archive = zip_open_from_source(source.get(), ZIP_RDONLY, &error);
    zip_error_fini(&error);
    if (!archive) {
        m_error = tr("The file is not a DOCX document: it is not a zip package, or a damaged one.");
        return false;
    }
    // The archive owns the source from here on.
    source.release();
    m_zip.reset(archive);
    return true;
}

// Looks the name up ignoring case. Reads in chunks of at most 64 KiB, each at most one byte more
// than the budget left, so an entry that inflates too far is caught after one extra byte. Example:
// with a budget of 100 and 100 bytes read, room is 1; another byte makes 101 and fails, while a
// read of 0 ends the part at exactly 100. The bytes kept are taken off the budget that all later
// parts share.
std::optional<QByteArray> Package::part(const QString &name)
{
    if (!m_zip)
        return std::nullopt;
    const zip_int64_t index = zip_name_locate(m_zip.get(), name.toUtf8().constData(), ZIP_FL_NOCASE);
    if (index < 0)
        return std::nullopt;
    ZipFile file(zip_fopen_index(m_zip.get(), zip_uint64_t(index), 0));
    if (!file) {
        m_error = tr("The part %1 of the package cannot be read.").arg(name);
        return std::nullopt;
    }
    // The declared size is only a hint: a damaged or hostile entry may inflate to more.
    QByteArray data;
    zip_stat_t stat;
    // The reservation is capped by the budget, so a false size in the entry's header cannot make
    // this allocation large.
    if (zip_stat_index(m_zip.get(), zip_uint64_t(index), 0, &stat) == 0 &&
        (stat.valid & ZIP_STAT_SIZE))
        data.reserve(qsizetype(std::min<zip_uint64_t>(stat.size, zip_uint64_t(m_budget))));
    constexpr qsizetype kChunk = 64 * 1024;
    while (true) {
        const qsizetype used = data.size();
        const qsizetype room = qsizetype(std::min<qint64>(kChunk, m_budget - used + 1));
        if (room <= 0) {
            m_error = tr("The package inflates to more than a document can hold; it is "
                         "damaged or built to exhaust memory.");
            return std::nullopt;
        }
        data.resize(used + room);
        const zip_int64_t got = zip_fread(file.get(), data.data() + used, zip_uint64_t(room));
        if (got < 0) {
            m_error = tr("The part %1 of the package is damaged.").arg(name);
            return std::nullopt;
        }
        data.resize(used + qsizetype(got));
        if (got == 0)
            break;
        if (data.size() > m_budget) {
            m_error = tr("The package inflates to more than a document can hold; it is "
                         "damaged or built to exhaust memory.");
            return std::nullopt;
        }
    }
    m_budget -= data.size();
    return data;
}

// A part without a .rels sibling gives an empty hash. TargetMode is compared ignoring case, and a
// missing one means internal. External targets are kept verbatim; internal ones are resolved
// against `partName`. Ids are the keys, so when an Id repeats, the last entry is kept.
Relationships Package::relationships(const QString &partName)
{
    Relationships result;
    const std::optional<QByteArray> xmlBytes = part(relationshipsPartOf(partName));
    if (!xmlBytes)
        return result;
    XmlReader xml(*xmlBytes);
    while (xml.next()) {
        if (!xml.isStart() || !xml.is(Ns::Package, u"Relationship"))
            continue;
        Relationship relationship;
        relationship.type = xml.attributeString(u"Type");
        relationship.external =
            xml.attribute(u"TargetMode").value_or(QStringView()).compare(u"External", Qt::CaseInsensitive) == 0;
        const QString target = xml.attributeString(u"Target");
        relationship.target = relationship.external ? target : resolvePartName(partName, target);
        result.insert(xml.attributeString(u"Id"), relationship);
    }
    return result;
}

QString Package::mainPart()
{
    const Relationships package = relationships(QString());
    for (const Relationship &relationship : package) {
        if (!relationship.external && hasRelationshipType(relationship, u"officeDocument"))
            return relationship.target;
    }
    return {};
}

// Part names are matched lower-cased, as readContentTypes stores them. An override wins; otherwise
// the text after the last dot is the extension, so "word/media/Image1.PNG" looks up "png".
QString Package::contentType(const QString &partName)
{
    readContentTypes();
    const QString key = partName.toLower();
    const auto override = m_overrides.constFind(key);
    if (override != m_overrides.constEnd())
        return *override;
    return m_extensions.value(key.section(u'.', -1));
}

// Reads [Content_Types].xml once. The flag is set before reading, so a missing part is not tried
// again on every lookup. Override names lose their leading slash and are lower-cased so they meet
// the keys contentType builds.
void Package::readContentTypes()
{
    if (m_contentTypesRead)
        return;
    m_contentTypesRead = true;
    const std::optional<QByteArray> xmlBytes = part(QStringLiteral("[Content_Types].xml"));
    if (!xmlBytes)
        return;
    XmlReader xml(*xmlBytes);
    while (xml.next()) {
        if (!xml.isStart() || xml.ns() != Ns::Package)
            continue;
        const QString type = xml.attributeString(u"ContentType");
        if (xml.name() == u"Override")
            m_overrides.insert(resolvePartName(QString(), xml.attributeString(u"PartName")).toLower(), type);
        else if (xml.name() == u"Default")
            m_extensions.insert(xml.attributeString(u"Extension").toLower(), type);
    }
}

} // namespace bw::docx
