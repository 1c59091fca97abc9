#pragma once
#include "core/classAmbiente.h"

namespace zv::core {

// The environment's current document (file, title, type) as it was, put
// back when the object ends: a caller that publishes or queues a file of its
// own through the environment leaves the environment as it found it, so
// that the file is never taken for the environment's document, which the
// environment deletes at its end.
class DocumentoGuardado {
public:
    explicit DocumentoGuardado(classAmbiente& a)
        : m_a(a)
        , m_arquivo(a.arquivo())
        , m_titulo(a.Titulo())
        , m_tipo(a.Tipo())
    {}
    ~DocumentoGuardado()
    {
        m_a.setArquivo(m_arquivo);
        m_a.setTitulo(m_titulo);
        m_a.setTipo(m_tipo);
    }
    DocumentoGuardado(const DocumentoGuardado&) = delete;
    DocumentoGuardado& operator=(const DocumentoGuardado&) = delete;

private:
    classAmbiente& m_a;
    QString m_arquivo, m_titulo, m_tipo;
};

} // namespace zv::core
