#pragma once

// The record editor on the four standard registries of a fresh data folder: the window is
// driven through the scripted port, its values typed into the main grid by the fields'
// standard numbers and committed as Enter commits them.

#include "foundation/files/logs.h"
#include "registry/archive/archive_record_file.h"
#include "registry/windows/record_editor.h"
#include "registry/windows/record_editor_window.h"
#include "registry/windows/record_values.h"
#include "registry/windows/search_window.h"
#include "standard_registries_fixture.h"
#include "support/ui_helpers.h"

#include <QFile>

#include <functional>

namespace qo::test {

class EditorTest : public RegistriStandardTest {
 protected:
  void SetUp() override {
    RegistriStandardTest::SetUp();
    ImpostaBufferLog(LogGenerale, QString());
    ImpostaBufferLog(LogAnagrafiche, QString());
  }

  // The next showing of the editor runs the handler.
  void AllaFinestra(std::function<void(TFormInser&)> gestore) {
    porta().gestori[QStringLiteral("FormInser")] = [gestore](QDialog& d) {
      gestore(static_cast<TFormInser&>(d));
      if (d.isVisible()) d.reject();
    };
  }
  // The search window chooses the elements whose field 1 is in the list.
  void SceltiNellaRicerca(RecArchivio* a, const QStringList& nomi) {
    porta().gestori[QStringLiteral("FormRicer")] = [a, nomi](QDialog& d) {
      for (ELEM* e = a->PE; e != nullptr; e = e->Psucc)
        e->ValidoSel = nomi.contains(LeggiCampoElementoNumPulito(a, e, 1));
      a->PElemtr = a->PE;
      SceltaConfermata = true;
      d.accept();
    };
  }

  // Types a value into the row of a standard field and commits it as Enter does.
  static void Digita(TFormInser& f, int numero, const QString& valore) {
    const int riga = f.RigaPosizione(NumCampoAttivo(ARCHATT, numero));
    ASSERT_GE(riga, 0) << "campo " << numero << " non mostrato";
    f.StringGridk2->setCurrentCell(riga, 2);
    f.StringGridk2->ImpostaCella(2, riga, valore);
    ConvalidaRiga(f, riga, false, true, true);
  }
  static QString Valore(TFormInser& f, int numero) {
    return f.Valore(f.RigaPosizione(NumCampoAttivo(ARCHATT, numero)));
  }

  // The field 1 of every element, in list order.
  static QStringList Nomi(const RecArchivio* a) {
    QStringList nomi;
    for (const ELEM* e = a->PE; e != nullptr; e = e->Psucc)
      nomi << LeggiCampoElementoNumPulito(a, e, 1);
    return nomi;
  }
  // The record file: field 1 of each record and its status.
  static std::vector<std::pair<QString, char>> RecordFile(RecArchivio* a) {
    std::vector<std::pair<QString, char>> record;
    if (!ApriArchivio(a, false, true)) return record;
    const int n = NumeroRecordArchivio(a);
    for (int i = 0; i < n; ++i) {
      std::int32_t codice = 0;
      char stato = 0;
      QString testo;
      LeggiRecordArchivio(a, i, codice, stato, testo);
      record.emplace_back(LeggiCampoNumPulito(a, REC_254{testo}, 1), stato);
    }
    ChiudiArchivio(a);
    return record;
  }
  static ELEM* Elemento(const RecArchivio* a, const QString& nome) {
    for (ELEM* e = a->PE; e != nullptr; e = e->Psucc)
      if (LeggiCampoElementoNumPulito(a, e, 1) == nome) return e;
    return nullptr;
  }
};

}  // namespace qo::test
