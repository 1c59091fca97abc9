# The Debian packages, made by CPack's DEB generator from the install rules:
#   zorvelanta-printer        the product (every rule without a component)
#   zorvelanta-printer-demo   the demo portal (component `demo`)
# `bash scripts/package.sh` builds them; see docs/packaging.md.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${ZV_PACKAGE})
set(CPACK_PACKAGE_VENDOR "Zorvelanta")
set(CPACK_PACKAGE_CONTACT "Zorvelanta <suporte@zorvelanta.com.br>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_PREFIX /usr)
# Install with the prefix /usr into a staging DESTDIR, so the rules see the
# real prefix and put the log-in entry under /etc.
set(CPACK_SET_DESTDIR ON)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_SOURCE_DIR}/StripBinaries.cmake)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL Unspecified demo)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# The product.
set(CPACK_DEBIAN_UNSPECIFIED_PACKAGE_NAME ${ZV_PACKAGE})
# Qt's own texts (message-box buttons, the file dialog) in Portuguese, and
# the desktop's opener, which shows documents and web pages.
set(CPACK_DEBIAN_UNSPECIFIED_PACKAGE_DEPENDS "qt6-translations-l10n, xdg-utils")
# The virtual printer needs the print system; the rest of the product works
# without it.
set(CPACK_DEBIAN_UNSPECIFIED_PACKAGE_RECOMMENDS "cups, cups-filters, ghostscript")
set(CPACK_DEBIAN_UNSPECIFIED_DESCRIPTION
"publicação de documentos do escritório contábil no portal
O Zorvelanta Printer publica no portal do escritório os documentos das
empresas clientes (guias de pagamento, relatórios, arquivos diversos).
Fica na área de notificação: captura as impressões feitas na impressora
virtual, mantém a sessão com o portal, consulta e baixa os documentos
publicados e mostra a fila de envio.")
set(CPACK_DEBIAN_UNSPECIFIED_PACKAGE_CONTROL_EXTRA
  ${CMAKE_CURRENT_SOURCE_DIR}/maintainer/postinst
  ${CMAKE_CURRENT_SOURCE_DIR}/maintainer/prerm
  ${CMAKE_CURRENT_SOURCE_DIR}/maintainer/conffiles)

# The demo portal.
set(CPACK_DEBIAN_DEMO_PACKAGE_NAME ${ZV_PACKAGE}-demo)
set(CPACK_DEBIAN_DEMO_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_DEMO_PACKAGE_RECOMMENDS "python3-pyftpdlib")
set(CPACK_DEBIAN_DEMO_PACKAGE_SUGGESTS ${ZV_PACKAGE})
set(CPACK_DEBIAN_DEMO_DESCRIPTION
"portal de demonstração do Zorvelanta Printer
Um portal local (zv-portal) que responde como o portal do escritório, com
dados de demonstração, para experimentar o Zorvelanta Printer numa só
máquina: entrar, consultar, baixar e publicar documentos. O servidor FTP de
demonstração é o do pacote python3-pyftpdlib.")

include(CPack)
