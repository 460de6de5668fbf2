#include "printing/layout_services.h"

#include "documents/store/document_lists.h"
#include "documents/store/texts/row_column_catalogue.h"
#include "documents/types/document_type_codes.h"
#include "documents/types/document_type_parameters.h"
#include "documents/types/document_types.h"
#include "foundation/files/file_names.h"
#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "foundation/settings/system_settings.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"
#include "printing/custom_data.h"
#include "printing/engine/document_print.h"
#include "printing/layout/document_layout_file.h"
#include "printing/layout/field_catalogues.h"
#include "printing/print_windows.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/archive_load.h"

#include "platform/interaction_port.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

#include <QStringList>

namespace qo {

bool ApriEditorModulo(const QString& nome, const QString& estensione, int opzioni,
                      bool bloccaDatiAggiuntivi, int tipoDocumento, int serieDocumento) {
  ModoModulo = std::clamp(opzioni, 0, 2);
  // The articles registry names the rows of two tables; without it the editor does not open.
  if (!ControllaArchivioEsiste(0)) return false;
  // A layout of another kind than a document's is edited with the invoices' names.
  const int tipo = ModoModulo != 0 ? TipoDocFattura : tipoDocumento;
  const int serie = ModoModulo != 0 ? 0 : serieDocumento;
  EtichetteSpeseDoc(tipo);

  // The layout is written into the archives folder (a layout of the program's modules folder
  // is read from there and saved as the person's own).
  QString file = nome.trimmed();
  if (QFileInfo(file).suffix().compare(estensione, Qt::CaseInsensitive) != 0)
    file += u'.' + estensione;
  if (!file.contains(u'/')) file = PercorsoArchivi(file);
  const QFileInfo info(file);
  const QString base = info.completeBaseName();
  const bool gemello = base.toUpper().endsWith(QStringLiteral("_PDF"));
  const QString filePdf =
      gemello ? file
              : PercorsoInCartella(info.path(), base + QStringLiteral("_Pdf.") + info.suffix());

  CaricaParametriDocumento(platform::TrovaPercorso(file), false);
  // The parameters of the type being output; those the program held (the editor's type) come
  // back from their file once the designer closes.
  const int tipoPrima = TipoParamDocCaricati;
  const int seriePrima = SerieParamDocCaricati;
  const QString filePrima = NomeFileParamDoc;
  const bool altroTipo = !SerieParametriCaricati(tipo, serie);
  CaricaParamDoc(tipo, serie, NomeFileSysDoc(tipo, serie));

  if (!FormModPdP) FormModPdP = new TFormModPdP;
  TFormModPdP& f = *FormModPdP;
  f.FileModulo = file;
  f.FileModuloPdf = filePdf;
  f.TipoDocumento = tipo;
  f.SerieDocumento = serie;
  f.Confermato = false;
  f.BloccaTitoli = bloccaDatiAggiuntivi;
  f.ModuloMemorizzato = ParametriDocumento;
  AperturaEditorModulo apertura;
  apertura.caption = PrefissoFinestre + QStringLiteral("Modifica File Parametri ") + base;
  apertura.suggerimentoNome = base.section(u' ', 0, 0);
  apertura.modoModulo = ModoModulo;
  apertura.rettangoli = MostraRettangoliDati;
  RecArchivio* parte = DocDiVendita(tipo) ? ArchivioClienti : ArchivioFornitori;
  apertura.voceFoto = QStringLiteral("Foto ") + (parte ? parte->DAT.NomeElemento1s : QString());
  apertura.originali =
      QDir(PercorsoInCartella(DirAltri, QStringLiteral("Moduli"))).exists() && !DirAltri.isEmpty();
  apertura.pulsanteGemello = !gemello && ParametriDocumento.ImmaginiModulo[1].ImmagineOk;
  apertura.paginaCodici = ParametriDocumento.CodiciModulo[4].CodiceOk ? 3 : 0;
  f.PreparaApertura(apertura);

  platform::MostraModale(f);
  MostraRettangoliDati = f.RettangoliMostrati();
  if (altroTipo && !filePrima.isEmpty()) CaricaParamDoc(tipoPrima, seriePrima, filePrima);
  return f.Confermato;
}

void ScriviTabellaChiavi() {
  // One entry a published name: "[CH" + n + "]" and the name, n from 1.
  QStringList righe;
  const QStringList nomi = NomiPersonalizzati.split(QLatin1Char('|'));
  // The list ends with "|": its last piece is not an entry.
  for (qsizetype i = 0; i + 1 < nomi.size(); ++i) {
    righe << ChiaveDati(QString::number(i + 1));
    righe << nomi.at(i);
  }
  const QString file = PercorsoInCartella(CartellaArchivi(), QStringLiteral("Key_PdP.tab"));
  QString errore;
  if (!platform::SalvaRigheTesto(file, righe, &errore))
    MostraErrore(QStringLiteral("Impossibile scrivere la tabella delle chiavi \"") + file +
                 QStringLiteral("\": ") + errore);
}

}  // namespace qo
