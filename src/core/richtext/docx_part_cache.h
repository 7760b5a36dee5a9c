#pragma once

#include <QByteArray>

#include <optional>

namespace bw::docx {

// The last part built, kept with the inputs it was built from. Exporting thousands of
// entries writes the same styles, content types and properties for nearly all of them;
// building those few hundred bytes anew each time took a tenth of the time of writing
// a small document. Meant to be thread_local: it has no lock.
template <typename Inputs>
class LastPartCache
{
public:
    template <typename Build>
    QByteArray get(const Inputs &inputs, Build build)
    {
        if (!m_inputs || !(*m_inputs == inputs)) {
            m_xml = build();
            m_inputs = inputs;
        }
        return m_xml;
    }

private:
    std::optional<Inputs> m_inputs;
    QByteArray m_xml;
};

} // namespace bw::docx
