#pragma once

// The export window of the document summaries ("Esporta", TFormRiepExp): the listed
// documents written one row each by the field-specification engine.

#include "exchange/fieldexport/field_export_engine.h"
#include "exchange/fieldexport/field_export_window.h"
#include "exchange/fieldexport/summary_export_values.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace qo {

struct Documento;
struct RecArchivio;

// One document of the list: year, series index, number.
struct DocumentoRiepExp {
  int anno = 0;
  int serie = 0;
  std::int32_t numero = 0;
};

// The engine of the summary export with its values, for a document type and a party
// registry; the window and the tests share it.
class EsportazioneRiepilogo {
 public:
  EsportazioneRiepilogo(int tipoDoc, RecArchivio* archivio, const QString& titoloArchivio);
  EsportazioneRiepilogo(const EsportazioneRiepilogo&) = delete;
  EsportazioneRiepilogo& operator=(const EsportazioneRiepilogo&) = delete;

  EsportazioneCampi motore{VarianteCampi::Riepiloghi};
  std::vector<DocumentoRiepExp> documenti;
  // The "Ultima" parameter file of the window (key "~24").
  static QString FileUltima();
  // Starting values from the grid-rows export when the "Ultima" file cannot be read.
  void ImpostaValoriIniziali();

 private:
  bool ScriviDocumenti();
  QString Valore(int tabella, int riga) const;

  int tipo_;
  RecArchivio* archivio_;
  const Documento* corrente_ = nullptr;
  ContestoValoriRiepExp contesto_;
};

class TFormRiepExp : public FinestraCampi {
  Q_OBJECT

 public:
  TFormRiepExp(EsportazioneRiepilogo& esportazione, QWidget* genitore = nullptr);

 public slots:
  // "Esporta" (BitBtn2): with the right of module 26, the whole run.
  void Esporta() override;

 private:
  EsportazioneRiepilogo& esportazione_;
};

// Opens the window on the documents of type tipo in list order, with the caption text;
// returns when it closes.
void ApriEsportaRiepilogo(int tipo, const std::vector<DocumentoRiepExp>& documenti,
                          const QString& titolo);

}  // namespace qo
