#include "printing/layout_services.h"

#include "documents/store/document_lists.h"
#include "documents/store/document_types.h"
#include "documents/store/texts/row_column_catalogue.h"
#include "documents/types/document_type_codes.h"
#include "documents/types/document_type_parameters.h"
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

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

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
  f.setWindowTitle(PrefissoFinestre + QStringLiteral("Modifica File Parametri ") + base);
  f.MostraParametriDocumento();
  f.Edit1->setToolTip(base.section(u' ', 0, 0));

  f.PageControl1->setTabVisible(2, ModoModulo == 0);
  f.PageControl1->setTabVisible(5, ModoModulo != 1);
  f.PageControl1->setTabVisible(10, ModoModulo != 2);
  f.PageControl1->setTabVisible(11, ModoModulo != 2);
  f.CheckBox_Rettangoli->setChecked(MostraRettangoliDati);
  RecArchivio* parte = DocDiVendita(tipo) ? ArchivioClienti : ArchivioFornitori;
  const QString foto = QStringLiteral("Foto ") + (parte ? parte->DAT.NomeElemento1s : QString());
  f.ComboBox3_Altro->setItemText(3, foto);
  f.ComboBox4_Altro->setItemText(3, foto);
  const bool originali =
      QDir(PercorsoInCartella(DirAltri, QStringLiteral("Moduli"))).exists() && !DirAltri.isEmpty();
  f.Button_ImportaO->setVisible(originali);
  f.Button_ImportaP->setText(originali ? QStringLiteral("Importa P") : QStringLiteral("Importa"));
  f.Button_ImportaP->setToolTip(
      originali ? QStringLiteral("Copia i dati da un altro file parametri contenuto nella "
                                 "cartella dei Moduli Personalizzati")
                : QStringLiteral("Copia i dati da un altro file parametri"));
  f.Button_PdfTwin->setVisible(!gemello && ParametriDocumento.ImmaginiModulo[1].ImmagineOk);
  f.PageControl_Codici->setCurrentIndex(ParametriDocumento.CodiciModulo[4].CodiceOk ? 3 : 0);
  f.PageControl1->setCurrentIndex(0);
  f.SelezionaCella(0, 0, 0);
  f.AggiornaAnteprima();

  platform::MostraModale(f);
  MostraRettangoliDati = f.CheckBox_Rettangoli->isChecked();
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
