#pragma once

// The routines above the registries that the search windows call: the bill-of-materials tree
// window of an article, and the saved-configurations chooser of the search
// parameters and of the catalogue. The shell installs them at start
// (InstallaServiziSuperioriArchivi); a service not installed says so and gives the least
// result.

#include <QString>

#include <functional>

namespace qo {

struct ELEM;
struct RecArchivio;

struct ServiziRicercaArchivi {
  // VisualizzaAlbero: the bill-of-materials tree window of an article.
  std::function<void(RecArchivio* archivio, ELEM* elemento)> VisualizzaAlbero;
  std::function<QString(const QString& caption, const QString& nomeIniziale,
                        const QString& cartella, const QString& tipo, const QString& filtro,
                        const QString& prefisso, const QString& altreEstensioni, bool salva,
                        bool dialogoFileOk, bool cancellaOk)>
      GestioneConfigurazioni;
};

// The installed services; every member is callable (a service not installed logs itself).
ServiziRicercaArchivi& ServiziRicerca();
// Every service back to its default body (AzzeraStatoArchivi calls it).
void AzzeraServiziRicerca();

}  // namespace qo
