# The layers of src/ and what each one uses, written once: CMakeLists.txt links each library to the
# ones named here, and the test "layers" (cmake/check_layers.cmake) allows a folder of src/ to
# include the headers of the ones it names and no other, and fails on an edge named here that no
# include uses. The order of CATHLAB_LAYERS is bottom up: a layer uses only layers before it.
set(CATHLAB_PLATFORM platform_text platform_db platform_ui)

set(CATHLAB_USES_platform_text)
set(CATHLAB_USES_platform_db     platform_text)
set(CATHLAB_USES_platform_ui     platform_db platform_text)
set(CATHLAB_USES_platform_report ${CATHLAB_PLATFORM})
set(CATHLAB_USES_platform_agent  platform_ui)
set(CATHLAB_USES_hospital        platform_db platform_text)
set(CATHLAB_USES_components      hospital ${CATHLAB_PLATFORM})
set(CATHLAB_USES_shared          components hospital platform_report ${CATHLAB_PLATFORM})
set(CATHLAB_USES_access          shared hospital ${CATHLAB_PLATFORM})

# The subsystems, each over shared, components and the platform, and over the subsystems it names.
set(CATHLAB_SUBSYSTEMS patients registration ordering exam_requests procedure_report results returns charging
                       receivables assessment medication_requests workspace)
set(base shared components ${CATHLAB_PLATFORM})
set(CATHLAB_USES_patients            ${base} access hospital)
set(CATHLAB_USES_registration        ${base} access hospital patients)
set(CATHLAB_USES_ordering            ${base} hospital)
set(CATHLAB_USES_exam_requests       ${base} access hospital ordering patients)
set(CATHLAB_USES_procedure_report    ${base} access hospital platform_report)
set(CATHLAB_USES_results             ${base} hospital ordering)
set(CATHLAB_USES_returns             ${base} access hospital)
set(CATHLAB_USES_charging            ${base} access hospital exam_requests)
set(CATHLAB_USES_receivables         ${base} access hospital patients charging)
set(CATHLAB_USES_assessment          ${base} access hospital charging receivables)
set(CATHLAB_USES_medication_requests ${base} access hospital returns)
set(CATHLAB_USES_workspace           ${base} access hospital patients registration ordering results charging
                                     assessment medication_requests)
set(CATHLAB_USES_shell               ${base} access hospital platform_report platform_agent patients registration
                                     exam_requests procedure_report charging receivables)
set(CATHLAB_USES_app                 components platform_text platform_ui shell)

# Linked though no file includes it: the workspace installs its window opener when its library
# loads (shared/WindowOpener.h), and brings the subsystems only it uses (assessment, results, ...).
set(CATHLAB_LOADS_shell workspace)

set(CATHLAB_LAYERS platform_text platform_db platform_ui platform_report platform_agent hospital components shared access
                   ${CATHLAB_SUBSYSTEMS} shell app)

# The folder of src/ of a layer: platform_db is platform/db.
function(cathlab_layer_folder layer out)
  string(REGEX REPLACE "^platform_" "platform/" folder "${layer}")
  set(${out} ${folder} PARENT_SCOPE)
endfunction()
